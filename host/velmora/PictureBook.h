#pragma once

#include "platform/framework/ScriptedUser.h"

#include <cstddef>
#include <functional>
#include <string>

namespace velmora {

// Numbered PNG files of the pages the user sees, in the order they were shown. A picture that cannot
// be written is noted as output not written (Terminal.h).
class PictureBook {
public:
    // An empty folder writes nothing.
    explicit PictureBook(std::string folder);
    void Form(framework::TCustomForm& form, const std::string& label);
    void Box(const framework::TDialogRecord& box, const std::string& label);

private:
    std::string NextFile(const std::string& label);
    void Save(const std::string& file, const std::function<void()>& save);

    std::string m_folder;
    std::size_t m_taken = 0;
};

} // namespace velmora
