#pragma once

#include "core/PackageBounds.h"

#include <string>

// The texts the import refuses a package with, where more than one step may refuse it.
namespace tarnwick {

inline constexpr char MalformedPackageText[] = "数据包格式不正确或非项目数据包，请检查后导入！";
inline constexpr char UnopenedDocumentText[] = "打开文件失败！";

inline std::string TooManyItemsText() {
    return "数据包中的数据项多于" + std::to_string(MaxPackageItems) + "个，不能导入！";
}

inline std::string TooManyPersonsText() {
    return "数据包中的项目人员多于" + std::to_string(MaxPackagePersons) + "个，不能导入！";
}

} // namespace tarnwick
