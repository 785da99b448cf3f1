# A Debian package of the installed tree: `cpack -G DEB --config build/CPackConfig.cmake`.
set(CPACK_PACKAGE_NAME orval)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_VENDOR "orval")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Real-time 3D game engine whose games are pure data and scripts")
set(CPACK_PACKAGE_CONTACT "orval maintainers <maintainers@orval.invalid>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the programs link (SDL, Assimp, Bullet, OpenAL, FFmpeg, ...) become the
# package's dependencies; llvmpipe and the DejaVu fonts are loaded at run time, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, libegl-mesa0, fonts-dejavu-core")
include(CPack)
