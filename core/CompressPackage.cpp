#include "core/CompressPackage.h"

#include "core/HostApi.h"

#include "platform/rtl/FileReplacement.h"

namespace tarnwick {

bool CompressPackage(const std::string& source, const std::string& target) {
    rtl::SweepLeftoversOf(target);
    return rtl::WriteReplacing(target, [&](const std::string& temporary) {
        // The temporary stands, empty, before the tool runs, so only the tool's answer tells
        // whether it wrote the package there.
        sharemem::CountedText out;
        return CompressFile(out.Var(), source.c_str(), temporary.c_str()) == 1;
    });
}

} // namespace tarnwick
