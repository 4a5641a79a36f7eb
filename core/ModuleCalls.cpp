/*
 * Loads a module library or the package library for each call and runs one named entry with the
 * framework's application, screen and hint window class. Each call resolves the path through
 * ModuleLibraryPath, loads the library and looks up the entry. If any of these steps yields
 * nothing, it returns -1 or an empty text without calling. What happens to an error raised inside
 * an entry depends on the entry: it is silenced, shown, or passed on. Only CallPackagePrjRes frees
 * what it loaded, and CallPackageGDRes gets its entry through the host's VekGetAppInterface
 * instead of LoadLibraryA.
 */
#include "core/ModuleCalls.h"

#include "core/Messages.h"
#include "core/ModuleLibraryPath.h"

#include "platform/framework/Forms.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Library.h"

#include <exception>
#include <optional>

namespace tarnwick {

namespace {

// library stays null when the path is refused or the load fails. address stays null then too, or
// when the name is not exported. Most callers test only address before calling.
struct Entry {
    win::HMODULE library = nullptr;
    void* address = nullptr;
};

Entry LoadEntry(const std::string& libraryFile, const char* entryName) {
    const std::string path = ModuleLibraryPath(libraryFile);
    // An empty path means the library was refused, so both fields stay null and no load is tried.
    if (path.empty())
        return {};
    Entry entry;
    entry.library = win::LoadLibraryA(path.c_str());
    if (entry.library)
        entry.address = win::GetProcAddress(entry.library, entryName);
    return entry;
}

// The cast does not check the signature, so F must match what the library exports.
template <class F> F As(const Entry& entry) {
    return reinterpret_cast<F>(entry.address);
}

framework::TApplication* App() {
    return framework::Application();
}
framework::TScreen* Scr() {
    return framework::Screen();
}
framework::THintWindowClass Hwc() {
    return framework::HintWindowClass();
}

// A copy whose code lives here, so it survives unloading the library that raised the original.
rtl::Exception OwnCopy(std::exception_ptr error) {
    // Rethrowing is how the object inside the exception_ptr is reached. A std::exception keeps its
    // message, and anything else gets a fixed text.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // The copy is built here, while the library is still loaded, so that it can still be
        // thrown after the caller frees the library.
        return rtl::Exception(e.what());
    } catch (...) {
        return rtl::Exception("VekPackage_PrjRes raised an unknown error");
    }
}

} // namespace

std::int32_t CallModuleView(const std::string& libraryFile, std::int32_t entryId) {
    const Entry entry = LoadEntry(libraryFile, "VekPackage_View");
    if (!entry.address)
        return ModuleCallSkipped;
    try {
        // The entry's integer is returned as is, so an entry that itself returns -1 cannot be told
        // from a skipped call.
        return As<TVekPackage_View>(entry)(App(), Scr(), Hwc(), entryId);
    } catch (...) {
        ShowInfo("装载 VekPackage_View 失败！");
        return ModuleCallSkipped;
    }
}

std::int32_t CallModuleExportProc(const std::string& libraryFile, std::int32_t entryId,
                                  TModuleParent parent) {
    const Entry entry = LoadEntry(libraryFile, "VekPackage_ExportProc");
    if (!entry.address)
        return ModuleCallSkipped;
    try {
        As<TVekPackage_ExportProc>(entry)(App(), Scr(), Hwc(), entryId, parent);
        // This entry gives no result, so a call that runs to its end reports 0.
        return 0;
    } catch (...) {
        ShowInfo("装载 VekPackage_ExportProc 失败！");
        return ModuleCallSkipped;
    }
}

std::string CallModuleExport(const std::string& libraryFile, std::int32_t entryId) {
    const Entry entry = LoadEntry(libraryFile, "VekPackage_Export");
    if (!entry.address)
        return "";
    try {
        sharemem::CountedText result;
        As<TVekPackage_Export>(entry)(result.Var(), App(), Scr(), Hwc(), entryId);
        return result.Str();
    } catch (...) {
        return "";
    }
}

std::int32_t CallModuleFree(const std::string& libraryFile, std::int32_t entryId, std::uint8_t closing) {
    const Entry entry = LoadEntry(libraryFile, "VekPackage_Free");
    if (!entry.address)
        return ModuleCallSkipped;
    try {
        As<TVekPackage_Free>(entry)(App(), Scr(), Hwc(), entryId, closing);
        return 0;
    } catch (...) {
        return ModuleCallSkipped;
    }
}

std::int32_t CallModuleImportProc(const std::string& libraryFile, std::int32_t entryId,
                                  const std::string& path, TModuleParent parent) {
    const Entry entry = LoadEntry(libraryFile, "VekPackage_ImportProc");
    if (!entry.address)
        return ModuleCallSkipped;
    try {
        As<TVekPackage_ImportProc>(entry)(App(), Scr(), Hwc(), entryId, path.c_str(), parent);
        return 0;
    } catch (...) {
        return ModuleCallSkipped;
    }
}

std::int32_t CallModuleImport(const std::string& libraryFile, std::int32_t entryId, const std::string& path) {
    const Entry entry = LoadEntry(libraryFile, "VekPackage_Import");
    if (!entry.address)
        return ModuleCallSkipped;
    try {
        return As<TVekPackage_Import>(entry)(App(), Scr(), Hwc(), entryId, path.c_str());
    } catch (...) {
        return ModuleCallSkipped;
    }
}

std::string CallPackageResIDs(const std::string& resIds) {
    const Entry entry = LoadEntry(PackageLibraryFile, "VekPackage_ResIDs");
    if (!entry.address)
        return "";
    try {
        sharemem::CountedText resFile;
        As<TVekPackage_ResIDs>(entry)(resFile.Var(), App(), resIds.c_str());
        return resFile.Str();
    } catch (...) {
        ShowInfo("装载 VekPackage_ResIDs 失败！");
        // Passed on, unlike the other entries' errors: an empty answer means the ids name no material,
        // and a package built without the file it failed to make would pass for a good one. The
        // library stays loaded, so its error object may travel.
        throw;
    }
}

std::string CallPackagePrjRes(std::int32_t mode) {
    const Entry entry = LoadEntry(PackageLibraryFile, "VekPackage_PrjRes");
    // This call tests the library rather than the address, because a loaded library must be freed
    // even when it lacks the entry. In that case the call is skipped and the code goes straight to
    // FreeLibrary.
    if (!entry.library)
        return "";
    sharemem::CountedText dir;
    // The library's error object must be gone before its code is unloaded.
    std::optional<rtl::Exception> error;
    if (entry.address) {
        try {
            As<TVekPackage_PrjRes>(entry)(dir.Var(), App(), Scr(), Hwc(), mode);
        } catch (...) {
            error = OwnCopy(std::current_exception());
        }
    }
    // FreeLibrary runs on every path once the call is over. It runs before the copied error is
    // thrown, so no object made by the library's code is left when the code goes.
    win::FreeLibrary(entry.library);
    if (error)
        throw *error;
    return dir.Str();
}

std::string CallPackageGDRes(TModuleTreeView treeView) {
    const std::string path = ModuleLibraryPath(PackageLibraryFile);
    if (path.empty())
        return "";
    try {
        auto entry =
            reinterpret_cast<TVekPackage_GDRes>(VekGetAppInterface(path.c_str(), "VekPackage_GDRes", 0));
        // A null lookup returns an empty text silently. Only an exception from the lookup or the
        // entry shows the box.
        if (!entry)
            return "";
        sharemem::CountedText dir;
        entry(dir.Var(), treeView);
        return dir.Str();
    } catch (...) {
        ShowBox(LoadVekPackageError, InformationBoxFlags);
        return "";
    }
}

} // namespace tarnwick
