#include "host/HostState.h"

#include "platform/rtl/Utf8.h"

#include <algorithm>

namespace host::detail {

namespace {

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool IsBlank(char32_t c) {
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Characters that show nothing at all, wherever they stand (the default-ignorable ones).
bool IsInvisible(char32_t c) {
    return c == 0xAD || c == 0x34F || c == 0x61C || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 ||
           (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
           c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0x1BCA0 && c <= 0x1BCA3) ||
           (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF);
}

} // namespace

// An id that begins or ends with a blank, or holds a character that shows nothing, looks like
// another person's.
std::string PersonIdRefusal(const std::string& perUUID) {
    if (perUUID.empty())
        return "人员编号为空";
    if (!rtl::IsValidUtf8(perUUID))
        return "人员编号不是有效的文本";
    const std::u32string id = rtl::Utf8ToCodePoints(perUUID);
    const auto blankOrInvisible = [](char32_t c) { return IsBlank(c) || IsInvisible(c); };
    if (blankOrInvisible(id.front()) || blankOrInvisible(id.back()))
        return "人员编号前后有空白或不可见字符";
    if (std::any_of(id.begin(), id.end(), IsControl))
        return "人员编号含有控制字符";
    if (std::any_of(id.begin(), id.end(), IsInvisible))
        return "人员编号含有不可见字符";
    if (perUUID == tarnwick::AdministratorUserId && S().user != tarnwick::AdministratorUserId)
        return "系统管理员的编号只能由系统管理员添加";
    return "";
}

} // namespace host::detail
