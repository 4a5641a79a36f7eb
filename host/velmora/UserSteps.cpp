/*
 * Drives the scripted user. Press clicks a named control on a form and prints its caption.
 * BoxAnswers answers each box in turn: OK to a message, the next queued answer to a question.
 * BoxReader installs an answer provider on the shared scripted user for its lifetime and resets it
 * when destroyed.
 */
#include "host/velmora/UserSteps.h"

#include "host/velmora/Terminal.h"

#include "platform/framework/Dialogs.h"
#include "platform/framework/Forms.h"
#include "platform/rtl/Text.h"

namespace velmora {

namespace {

std::string ButtonName(int id) {
    switch (id) {
    case framework::IDOK:
        return "OK";
    case framework::IDCANCEL:
        return "Cancel";
    case framework::IDYES:
        return "Yes";
    case framework::IDNO:
        return "No";
    default:
        return std::to_string(id);
    }
}

} // namespace

void Press(framework::TCustomForm& form, const std::string& button) {
    const auto* control = dynamic_cast<const framework::TControl*>(form.FindComponent(button));
    Say("user", "presses " + (control ? rtl::Trim(control->Caption()) : std::string()));
    framework::TUserAction click;
    click.kind = framework::TUserActionKind::Click;
    click.control = button;
    form.PerformUserAction(click);
}

BoxAnswers::BoxAnswers(const std::vector<int>& answers, PictureBook& pictures)
    : m_answers(answers), m_pictures(pictures) {}

std::optional<framework::TDialogAnswer>
BoxAnswers::Answer(const framework::TDialogRecord& box, const std::function<void(const std::string&)>& fail) {
    // A box counts as a question when its flags give it more than one button.
    const bool question = framework::MessageBoxButtons(box.flags).size() > 1;
    Say(question ? "question" : "message", box.text);
    m_pictures.Box(box, question ? "question" : "message");
    int answer = framework::IDOK;
    if (question) {
        // When the answers run out, the question gets no answer at all instead of a guess, and
        // fail is told which question it was.
        if (m_next >= m_answers.size()) {
            fail("no --answer is left for the question \"" + box.text + "\"");
            return std::nullopt;
        }
        answer = m_answers[m_next++];
    }
    Say("user", "presses " + ButtonName(answer));
    return framework::TDialogAnswer{framework::TDialogAnswer::Button, answer, {}, {}};
}

// Members are built in declaration order, so the empty answer list and the folderless picture book
// exist before m_boxes binds references to them. The provider captures this, which is why copying
// is deleted.
BoxReader::BoxReader() : m_noPictures(""), m_boxes(m_noAnswers, m_noPictures) {
    framework::ScriptedUser().SetAnswerProvider([this](const framework::TDialogRecord& box) {
        return m_boxes.Answer(box,
                              [](const std::string& problem) { Say("user", "cannot go on: " + problem); });
    });
}

BoxReader::~BoxReader() {
    framework::ScriptedUser().Reset();
}

} // namespace velmora
