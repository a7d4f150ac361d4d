#include "input/terminal_text.h"
#include "platform/folders.h"
#include "platform/hand_off.h"
#include "platform/private_runtime.h"
#include "platform/qt_desktop.h"
#include "platform/single_instance.h"
#include "ui/brisquel_app.h"
#include "ui/display_check.h"
#include "ui/program_language.h"
#include "ui/program_arguments.h"

#include <QApplication>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A copy that is still starting takes a moment before it listens.
constexpr std::chrono::seconds HandOffPatience{10};

std::string CurrentFolder()
{
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

// Answers --help, --version and a wrong option in the user's language. A core application
// holds the catalogue and needs no display; the arguments are read again once it is in,
// so the complaint about an option is translated too.
int AnswerWithoutWindow(int argc, char** argv)
{
    int qtArgc = 1;
    QCoreApplication core(qtArgc, argv);
    const brisquel::ProgramTranslations translations(brisquel::ProgramFolder(), brisquel::EnvironmentLanguage());
    const brisquel::ProgramArguments arguments =
        brisquel::ParseProgramArguments(std::vector<std::string>(argv + 1, argv + argc), CurrentFolder());
    switch (arguments.action) {
    case brisquel::ProgramArguments::Action::Help:
        std::fputs(brisquel::UsageText().c_str(), stdout);
        return 0;
    case brisquel::ProgramArguments::Action::Version:
        std::fputs(brisquel::VersionText().c_str(), stdout);
        return 0;
    case brisquel::ProgramArguments::Action::Misuse:
    case brisquel::ProgramArguments::Action::Run:
        break;
    }
    std::fprintf(stderr, "brisquel: %s\n%s", brisquel::TerminalText(arguments.problem).c_str(),
                 brisquel::UsageText().c_str());
    return 2;
}

// One line on standard error, in the user's language, from a copy that shows no window.
int FailWithoutWindow(char** argv, const std::function<QString()>& text)
{
    int qtArgc = 1;
    std::optional<QCoreApplication> core;
    if (!QCoreApplication::instance())
        core.emplace(qtArgc, argv);
    const brisquel::ProgramTranslations translations(brisquel::ProgramFolder(), brisquel::EnvironmentLanguage());
    std::fprintf(stderr, "brisquel: %s\n", qPrintable(text()));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Read before Qt starts, so --help and --version need no display, and Qt takes no
    // options of its own from the command line.
    const brisquel::ProgramArguments arguments =
        brisquel::ParseProgramArguments(std::vector<std::string>(argv + 1, argv + argc), CurrentFolder());
    if (arguments.action != brisquel::ProgramArguments::Action::Run)
        return AnswerWithoutWindow(argc, argv);

    // An ignored SIGCHLD, inherited from whoever started the program, would make the kernel
    // reap the converter unasked and lose its exit status.
    std::signal(SIGCHLD, SIG_DFL);

    int qtArgc = 1;
    // Said before anything else happens: Qt's window system would abort without a display.
    if (!brisquel::WindowSystemReachable(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                         std::getenv("QT_QPA_PLATFORM"))) {
        return FailWithoutWindow(argv, [] {
            return QCoreApplication::translate("Program",
                                               "no display to show the window on; brisquel-cli converts without one");
        });
    }
    const brisquel::PrivateRuntime runtime = brisquel::PrivateRuntimeFolder();
    if (runtime.folder.empty()) {
        return FailWithoutWindow(argv, [&] {
            const QString folder = QString::fromStdString(brisquel::TerminalText(runtime.tried));
            if (runtime.error != 0)
                return QCoreApplication::translate("Program", "cannot make the private folder %1: %2")
                    .arg(folder, QString::fromLocal8Bit(std::strerror(runtime.error)));
            return QCoreApplication::translate("Program", "%1 is not a folder of this user's alone; "
                                                          "Brisquel keeps its lock only in such a folder")
                .arg(folder);
        });
    }
    auto instance =
        std::make_unique<brisquel::SingleInstance>(QString::fromStdString(runtime.folder + "/brisquel.lock"));
    if (!instance->acquire()) {
        // Another copy runs: it takes the paths; without any, this copy ends silently.
        if (arguments.paths.empty())
            return 0;
        QCoreApplication core(qtArgc, argv);
        if (brisquel::HandPathsOver(instance->handOffPath(), arguments.paths, HandOffPatience))
            return 0;
        return FailWithoutWindow(argv, [] {
            return QCoreApplication::translate("Program", "the running Brisquel did not take the files");
        });
    }

    QApplication application(qtArgc, argv);
    const brisquel::ProgramTranslations translations(brisquel::ProgramFolder(), brisquel::EnvironmentLanguage());
    // Lets Wayland desktops match the window to its installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.brisquel.Brisquel"));
    brisquel::QtDesktop desktop;
    brisquel::MainWindowContext context = brisquel::MainWindowContext::forThisProgram(desktop);
    context.language = translations.language();
    brisquel::BrisquelApp app(std::move(context), std::move(instance));
    if (!app.start(arguments.paths))
        return 0;
    return QApplication::exec();
}
