#pragma once

#include "core/PackageBounds.h"

#include <string>

// What a look at a package's documents found before they are read whole, and the texts the import
// refuses a package with where more than one step may refuse it.
namespace tarnwick {

enum class TPackageLook {
    Within,
    Unreadable,     // missing, malformed, or with a document type declaration
    TooManyItems,   // ExportItemInfo lists more than MaxPackageItems items
    TooManyPersons, // the project's persons run beyond MaxPackagePersons (in a project part, any list)
    OutOfBounds,    // larger, or with more elements, than any such document of a real package
};

inline constexpr char MalformedPackageText[] = "数据包格式不正确或非项目数据包，请检查后导入！";
inline constexpr char UnopenedDocumentText[] = "打开文件失败！";

// The refusal of what the look found, by its counts where they tell why; empty for Within.
inline std::string RefusalText(TPackageLook look) {
    switch (look) {
    case TPackageLook::Within:
        return "";
    case TPackageLook::Unreadable:
        return UnopenedDocumentText;
    case TPackageLook::TooManyItems:
        return "数据包中的数据项多于" + std::to_string(MaxPackageItems) + "个，不能导入！";
    case TPackageLook::TooManyPersons:
        return "数据包中的项目人员多于" + std::to_string(MaxPackagePersons) + "个，不能导入！";
    case TPackageLook::OutOfBounds:
        return MalformedPackageText;
    }
    return MalformedPackageText;
}

} // namespace tarnwick
