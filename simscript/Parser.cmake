# The script lexer and parser. The grammar is compiled by Bison into the build
# tree; its header gives the lexer and the tests the token codes.
find_package(BISON 3.8 REQUIRED)
bison_target(skGrammar ${CMAKE_CURRENT_SOURCE_DIR}/skGrammar.y ${CMAKE_CURRENT_BINARY_DIR}/skGrammar.cpp
             DEFINES_FILE ${CMAKE_CURRENT_BINARY_DIR}/skGrammar.hpp
             COMPILE_FLAGS "-Wall")
target_sources(simscript PRIVATE ${BISON_skGrammar_OUTPUTS})
target_include_directories(simscript PUBLIC ${CMAKE_CURRENT_BINARY_DIR})
