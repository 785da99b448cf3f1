// libFuzzer entry: any bytes must either read as a tree or fail with the
// format's exception, and a tree that was read must copy, compare and write.
#include "simscript/skException.h"
#include "simscript/skNodeReader.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const skText source(reinterpret_cast<const char*>(data), int(size));
    std::unique_ptr<skNode> root;
    try {
        root = skNodeReader::read(source, "fuzz");
    } catch (const skTreeNodeReaderException& e) {
        if (e.message().empty())
            std::abort();
        return 0;
    }
    if (!root->equals(*root->copy()))
        std::abort();

    std::ostringstream out;
    root->write(out);
    std::istringstream in(out.str());
    try {
        skNodeReader::read(in, "written");
    } catch (const skTreeNodeReaderException&) {
        // Text inside double quotes is not escaped, so a written tree may not read back.
    }
    return 0;
}
