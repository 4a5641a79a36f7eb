#include "host/velmora/PictureBook.h"

#include "host/velmora/Terminal.h"

#include "platform/framework/Dialogs.h"
#include "platform/framework/Forms.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileSystem.h"
#include "platform/rtl/Paths.h"

#include <cstdio>

namespace velmora {

PictureBook::PictureBook(std::string folder) : m_folder(std::move(folder)) {
    if (!m_folder.empty())
        rtl::ForceDirectories(m_folder);
}

std::string PictureBook::NextFile(const std::string& label) {
    std::string name = label;
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ' ' || c == ':')
            c = '_';
    char number[8];
    std::snprintf(number, sizeof number, "%02zu", ++m_taken);
    return rtl::IncludeTrailingPathDelimiter(m_folder) + number + "-" + name + ".png";
}

void PictureBook::Form(framework::TCustomForm& form, const std::string& label) {
    if (m_folder.empty())
        return;
    const std::string file = NextFile(label);
    Save(file, [&] { framework::SaveFormPng(form, file); });
}

void PictureBook::Box(const framework::TDialogRecord& box, const std::string& label) {
    if (m_folder.empty())
        return;
    const std::string file = NextFile(label);
    Save(file, [&] { framework::SaveMessageBoxPng(box, file); });
}

// A picture is taken while the plug-in runs: one that cannot be written must not end the run, whose
// work is the user's, so it is noted and fails the command once the run is over.
void PictureBook::Save(const std::string& file, const std::function<void()>& save) {
    try {
        save();
        Say("picture", file);
    } catch (const rtl::Exception& e) {
        Say("picture", file + " not written");
        NoteOutputNotWritten("the pictures are incomplete: " + e.Message());
    }
}

} // namespace velmora
