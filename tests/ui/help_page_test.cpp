// The help page in each shipped language: beside the program, built like the English page,
// and the one Help opens while the window speaks that language.
#include "main_window_fixture.h"

#include "ui/help_page.h"
#include "ui/main_window_layout.h"
#include "ui/program_language.h"

#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace brisquel {
namespace {

using test::MainWindowFixture;

// Path of a file in the folder the test reads the built program from.
std::string PagePath(const std::string& name) { return test::BinFolder() + "/" + name; }

// The page's frame as a reader moves through it: its sections, lists and tables, the ids
// they carry and the links between them, without the words.
std::vector<std::string> Skeleton(const std::string& html)
{
    // Matches one tag of the listed kinds and captures its name and its first id or href
    // attribute, if any. `<a href="#top">` becomes "a href=#top", and a bare `<p>` becomes "p =".
    static const QRegularExpression tag(QStringLiteral(
        R"re(<(header|main|nav|ol|ul|li|a|h1|h2|h3|table|tr|th|td|p)\b[^>]*?(?:\s(id|href)="([^"]*)")?[^>]*>)re"));
    std::vector<std::string> found;
    for (auto it = tag.globalMatch(QString::fromStdString(html)); it.hasNext();) {
        const auto match = it.next();
        found.push_back((match.captured(1) + QLatin1Char(' ') + match.captured(2) + QLatin1Char('=')
                         + match.captured(3)).toStdString());
    }
    return found;
}

// Collects capture group 1 of every match into a set, so only which values occur is compared, not
// their order or count.
std::set<std::string> Captures(const std::string& html, const char* pattern)
{
    std::set<std::string> found;
    for (auto it = QRegularExpression(QLatin1String(pattern)).globalMatch(QString::fromStdString(html)); it.hasNext();)
        found.insert(it.next().captured(1).toStdString());
    return found;
}

// The shipped languages as plain strings; each also names its test case.
std::vector<std::string> Shipped()
{
    std::vector<std::string> languages;
    for (const QString& language : ShippedLanguages())
        languages.push_back(language.toStdString());
    return languages;
}

class TranslatedHelpPageTest : public testing::TestWithParam<std::string>, public MainWindowFixture
{
protected:
    // For example, "de" gives brisquel.de.html beside the program.
    std::string page() const { return PagePath("brisquel." + GetParam() + ".html"); }
};

TEST_P(TranslatedHelpPageTest, IsBesideTheProgramBuiltAsTheEnglishPage)
{
    const std::string english = test::ReadFile(PagePath(HelpPageName));
    const std::string html = test::ReadFile(page());
    // An empty read fails the test, naming the path where the build should have put the page.
    ASSERT_FALSE(html.empty()) << "the build puts " << page() << " beside the executable";

    EXPECT_NE(html.find("<html lang=\"" + GetParam() + "\">"), std::string::npos);
    // The same ids and in-page links as the English page, so every anchor still leads somewhere.
    EXPECT_EQ(Captures(html, R"re(\sid="([^"]+)")re"), Captures(english, R"re(\sid="([^"]+)")re"));
    EXPECT_EQ(Captures(html, R"re(href="(#[^"]*)")re"), Captures(english, R"re(href="(#[^"]*)")re"));
    // The structure is compared in order, which the sets above cannot check.
    EXPECT_EQ(Skeleton(html), Skeleton(english)) << "the same sections, lists and tables in the same order";
    EXPECT_EQ(Captures(html, R"re((<link [^>]*>|<style))re"), Captures(english, R"re((<link [^>]*>|<style))re"))
        << "the same style sheet, and no styles of its own";
    // None of these texts may appear anywhere in the page, so it loads nothing from outside the
    // program folder.
    for (const char* external : {"http:", "https:", "src=\"//", "href=\"//", "@import", "url("})
        EXPECT_EQ(html.find(external), std::string::npos) << external;
}

TEST_P(TranslatedHelpPageTest, IsWhatHelpOpensInThatLanguage)
{
    // The language loaded from the catalogue is given to the fixture before start(), so the window
    // speaks it from the first moment.
    const ProgramTranslations translations(test::BinFolder(), QString::fromStdString(GetParam()));
    ASSERT_TRUE(translations.loaded());
    language = translations.language();
    auto w = start(test::BinFolder());
    const QUrl expected = QUrl::fromLocalFile(QString::fromStdString(page()));

    EXPECT_EQ(control<QLabel>(*w, "lblWeb")->toolTip(), expected.toString()) << "the tooltip names the page Help opens";
    // Clicking the label, then the Help toolbar button, should each open the page once, so two
    // equal URLs arrive in order.
    click(*w, layout::Web.center());
    click(*w, layout::Toolbar[3].center());
    EXPECT_EQ(desktop.openedUrls, (std::vector<QUrl>{expected, expected})) << "the label and the Help button";
}

INSTANTIATE_TEST_SUITE_P(Shipped, TranslatedHelpPageTest, testing::ValuesIn(Shipped()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

class HelpPageFallbackTest : public testing::Test, public MainWindowFixture
{
};

// A program folder that lacks the language's page (an older install, a page removed by
// hand) still gets help, in English.
TEST_F(HelpPageFallbackTest, ALanguageWithoutItsPageOpensTheEnglishPage)
{
    // start() without a folder uses the fixture's fakeProgram folder. With German asked for, the
    // expected URL is the English page there.
    language = QStringLiteral("de");
    auto w = start();
    const QUrl english = QUrl::fromLocalFile(QString::fromStdString(fakeProgram + "/" + HelpPageName));

    EXPECT_EQ(control<QLabel>(*w, "lblWeb")->toolTip(), english.toString());
    click(*w, layout::Web.center());
    EXPECT_EQ(desktop.openedUrls, std::vector<QUrl>{english});
}

} // namespace
} // namespace brisquel
