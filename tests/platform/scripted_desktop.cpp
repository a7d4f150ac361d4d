/*
 * Plays back a script in place of every desktop dialog and records each call for the test to
 * check. Each dialog first records what it was asked, then takes the front answer off its own
 * deque, so answers are used in call order. A plain message is passed on as a detailed one with
 * empty details, and an offered action passes through the same path, so all three land in
 * `messages` and trigger `whileMessageOpen`. Save dialogs share the open dialog's queues.
 */
#include "scripted_desktop.h"

namespace brisquel::test {
namespace {

// An empty script and a scripted `nullopt` both give `nullopt`, meaning cancel; the swap moves the
// answer out before its slot is popped.
template <typename T>
std::optional<T> Next(std::deque<std::optional<T>>& script)
{
    std::optional<T> answer;
    if (!script.empty()) {
        answer.swap(script.front());
        script.pop_front();
    }
    return answer;
}

} // namespace

void ScriptedDesktop::showMessage(QWidget* owner, Icon icon, const QString& title, const QString& text)
{
    showDetailedMessage(owner, icon, title, text, {});
}

void ScriptedDesktop::showDetailedMessage(QWidget*, Icon icon, const QString& title, const QString& text,
                                          const QString& details)
{
    // Recorded before the hook runs, so the hook already finds this message in `messages`.
    messages.push_back({icon, title, text, details});
    // A copy is passed, because a hook that shows another message pushes onto `messages`, which
    // can leave a reference to `back()` dangling.
    if (whileMessageOpen)
        whileMessageOpen(Message(messages.back()));
}

bool ScriptedDesktop::offerAction(QWidget* owner, Icon icon, const QString& title, const QString& text,
                                  const QString& details, const QString& action)
{
    // Recorded before the message box, so the action is already listed while `whileMessageOpen`
    // runs.
    offeredActions.push_back(action);
    showDetailedMessage(owner, icon, title, text, details);
    bool chosen = false;
    if (!actionAnswers.empty()) {
        chosen = actionAnswers.front();
        actionAnswers.pop_front();
    }
    return chosen;
}

std::optional<Desktop::FileAnswer> ScriptedDesktop::openFile(QWidget*, const FileRequest& request)
{
    fileRequests.push_back(request);
    const auto files = Next(fileAnswers);
    // A cancelled dialog takes no entry from `filterAnswers`.
    if (!files)
        return std::nullopt;
    int filter = request.filterIndex;
    if (!filterAnswers.empty()) {
        filter = filterAnswers.front();
        filterAnswers.pop_front();
    }
    return FileAnswer{*files, filter};
}

std::optional<Desktop::FileAnswer> ScriptedDesktop::saveFile(QWidget* owner, const FileRequest& request)
{
    // Open and save draw from one queue, so a test scripts their answers in the order the code
    // asks.
    return openFile(owner, request);
}

std::optional<QColor> ScriptedDesktop::chooseColor(QWidget*, QColor initial, CustomColors& custom)
{
    colorRequests.push_back(initial);
    // The exchange clears the colour, so only the next dialog defines it, even if that dialog is
    // then cancelled.
    if (customColorToDefine)
        custom[0] = *std::exchange(customColorToDefine, std::nullopt);
    return Next(colorAnswers);
}

std::optional<QString> ScriptedDesktop::pickFolder(QWidget*, const QString&, const QString& start)
{
    folderStarts.push_back(start);
    return Next(folderAnswers);
}

void ScriptedDesktop::openUrl(const QUrl& url)
{
    openedUrls.push_back(url);
}

void ScriptedDesktop::playSound(const QString& path)
{
    sounds.push_back(path);
}

} // namespace brisquel::test
