#include "host/HostState.h"

#include "platform/rtl/Utf8.h"

namespace host::detail {

namespace {

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Blanks and characters that show nothing: an id that begins or ends with one looks like another
// person's.
bool IsBlankOrInvisible(char32_t c) {
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x1680 || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) ||
           c == 0x3000 || c == 0xFEFF;
}

} // namespace

std::string PersonIdRefusal(const std::string& perUUID) {
    if (perUUID.empty())
        return "人员编号为空";
    if (!rtl::IsValidUtf8(perUUID))
        return "人员编号不是有效的文本";
    const std::u32string id = rtl::Utf8ToCodePoints(perUUID);
    if (IsBlankOrInvisible(id.front()) || IsBlankOrInvisible(id.back()))
        return "人员编号前后有空白或不可见字符";
    for (char32_t c : id)
        if (IsControl(c))
            return "人员编号含有控制字符";
    if (perUUID == tarnwick::AdministratorUserId && S().user != tarnwick::AdministratorUserId)
        return "系统管理员的编号只能由系统管理员添加";
    return "";
}

} // namespace host::detail
