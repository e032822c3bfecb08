/*
 * Checks how a window, a desktop entry file or an identifier is turned into one application
 * identity. Each test writes desktop entries and programs into its own temporary folder and asks
 * an XdgDesktopApplications built on that folder. Known products and terminals get fixed
 * identifiers from a table, other applications keep their desktop-entry id, and windows without an
 * entry fall back to their own hints. The same application must come out with the same identifier
 * whichever way it was found, since lookup by identifier depends on it.
 */
#include "platform/x11/XdgDesktopApplications.h"

#include <gtest/gtest.h>

#include "TemporaryFolder.h"
#include "platform/x11/ApplicationIdentityTable.h"

namespace corvella::x11 {
namespace {

// Lays out a small set of installed entries before each test: one product with a second,
// undisplayed entry, one application whose id differs from its window class, one without a
// StartupWMClass, and one in a subfolder. googletest builds a new fixture for each test, so
// entries written by one are not seen by the next.
class ApplicationIdentityTest : public ::testing::Test {
protected:
    ApplicationIdentityTest()
    {
        writeEntry("code.desktop", "Name=Visual Studio Code\nExec=/usr/share/code/code --unity-launch %F\n"
                                   "Icon=vscode\nStartupWMClass=Code\n");
        // Shares its program and StartupWMClass with code.desktop but is not displayed, so lookups
        // have two candidates for the same product.
        writeEntry("code-url-handler.desktop", "Name=Visual Studio Code - URL Handler\n"
                                               "Exec=/usr/share/code/code --open-url %U\nNoDisplay=true\n"
                                               "StartupWMClass=Code\n");
        writeEntry("org.example.Editor.desktop", "Name=Example Editor\nExec=example-editor %F\nIcon=editor\n"
                                                 "StartupWMClass=example-editor\n");
        writeEntry("fooview.desktop", "Name=Foo View\nExec=fooview\n");
        writeEntry("sub/tool.desktop", "Name=Tool\nExec=tool\n");
    }

    void writeEntry(const std::string& relative, const std::string& body)
    {
        // The group header and the type are added here, so callers pass only the keys that vary.
        testing::writeFile(applicationsFolder() / relative, "[Desktop Entry]\nType=Application\n" + body);
    }

    std::filesystem::path applicationsFolder() const { return root.path() / "data/applications"; }

    // Points the data and configuration homes and the program search path into the temporary
    // folder, so that the entries and programs a test writes there are the ones found.
    XdgDesktopApplications makeApplications()
    {
        XdgFolders folders;
        folders.dataHome = root.path() / "data";
        folders.configHome = root.path() / "config";
        return XdgDesktopApplications(folders, (root.path() / "bin").string(), [] { return std::nullopt; });
    }

    testing::TemporaryFolder root;
};

// The hints a window gives and the identity expected for them; hints that are not set stay at
// their defaults.
struct IdentityCase {
    WindowIdentityHints hints;
    const char* bundleIdentifier;
    const char* name;
};

// The rows follow the order in which identities are decided: the product table, then the
// terminals, then desktop entries, then the raw hints.
TEST_F(ApplicationIdentityTest, MapsWindowsThroughTheOneTableInItsOrder)
{
    // In the rows with an entry, the match is made in different ways. The instance
    // "example-editor" equals a StartupWMClass exactly, while the class "FooView" equals none and
    // matches the id "fooview" only when case is ignored. In the last rows an empty class counts
    // as absent, so the instance is used, and a window with no hints at all still gets "unknown".
    const IdentityCase cases[] = {
        // Catalogue products: the entry's name when there is an entry, else the catalogue's.
        {{.wmClassInstance = "code", .wmClassClass = "Code"}, "com.microsoft.VSCode", "Visual Studio Code"},
        {{.wmClassInstance = "google-chrome", .wmClassClass = "Google-chrome"}, "com.google.Chrome", "Chrome"},
        {{.wmClassInstance = "Navigator", .wmClassClass = "firefox-esr"}, "org.mozilla.firefox", "Firefox"},
        {{.wmClassInstance = "brave-browser", .wmClassClass = "Brave-browser"}, "com.brave.Browser", "Brave"},
        {{.wmClassInstance = "kitty", .wmClassClass = "kitty"}, "net.kovidgoyal.kitty", "kitty"},
        {{.wmClassInstance = "Alacritty", .wmClassClass = "Alacritty"}, "org.alacritty", "Alacritty"},
        {{.wmClassClass = "org.wezfurlong.wezterm"}, "com.github.wez.wezterm", "WezTerm"},
        {{.applicationId = "com.mitchellh.ghostty"}, "com.mitchellh.ghostty", "Ghostty"},
        {{.wmClassClass = "dev.zed.Zed"}, "dev.zed.Zed", "Zed"},
        {{.wmClassInstance = "jetbrains-idea", .wmClassClass = "jetbrains-idea"}, "com.jetbrains.intellij",
         "IntelliJ IDEA"},
        {{.wmClassInstance = "sublime_text", .wmClassClass = "Sublime_text"}, "com.sublimetext.4", "Sublime Text"},
        {{.executableName = "zen"}, "app.zen-browser.zen", "Zen"},
        // The desktop's terminals are all "Terminal".
        {{.wmClassInstance = "xterm", .wmClassClass = "XTerm"}, "com.apple.Terminal", "Terminal"},
        {{.applicationId = "org.gnome.Terminal", .wmClassClass = "Gnome-terminal-server"}, "com.apple.Terminal",
         "Terminal"},
        {{.wmClassInstance = "konsole", .wmClassClass = "konsole"}, "com.apple.Terminal", "Terminal"},
        {{.wmClassInstance = "xfce4-terminal", .wmClassClass = "Xfce4-terminal"}, "com.apple.Terminal", "Terminal"},
        // Other applications keep their desktop-entry id.
        {{.applicationId = "org.example.Editor"}, "org.example.Editor", "Example Editor"},
        {{.wmClassInstance = "example-editor", .wmClassClass = "Example-editor"}, "org.example.Editor",
         "Example Editor"},
        {{.wmClassClass = "FooView"}, "fooview", "Foo View"},
        // Else the WM_CLASS class, then the instance, then the executable; never empty.
        {{.wmClassInstance = "unlisted", .wmClassClass = "Unlisted"}, "Unlisted", "Unlisted"},
        {{.wmClassInstance = "onlyinstance", .wmClassClass = ""}, "onlyinstance", "onlyinstance"},
        {{.executableName = "daemon"}, "daemon", "daemon"},
        {{}, "unknown", "unknown"},
    };
    auto applications = makeApplications();
    for (const auto& testCase : cases) {
        const auto identity = applications.identify(testCase.hints);
        // The expected identifier is printed with a failure because the loop otherwise doesn't
        // show which row it was.
        EXPECT_EQ(identity.bundleIdentifier, testCase.bundleIdentifier) << testCase.bundleIdentifier;
        EXPECT_EQ(identity.name, testCase.name) << testCase.bundleIdentifier;
    }
}

// Identifiers taken from a running window and from a file on disk are compared with each other, so
// a choice made by file can later be matched to that application's windows.
TEST_F(ApplicationIdentityTest, AnApplicationGetsTheSameIdentifierHoweverItWasFound)
{
    auto applications = makeApplications();
    const auto identified = [&](const WindowIdentityHints& hints) {
        return applications.identify(hints).bundleIdentifier;
    };
    const auto described = [&](const std::string& relative) {
        const auto description = applications.describeApplication((applicationsFolder() / relative).string());
        // A refused entry becomes a text that equals no expected identifier, so it fails the
        // comparison instead of dereferencing an empty optional.
        return description ? description->bundleIdentifier : "(none)";
    };
    for (const auto& identifier : {identified({.applicationId = "org.example.Editor"}),
                                   identified({.wmClassClass = "example-editor"}),
                                   described("org.example.Editor.desktop")}) {
        EXPECT_EQ(identifier, "org.example.Editor");
    }
    // Four ways lead to the product: its window class, its executable, its main entry and its URL
    // handler. The handler's own id, "code-url-handler", must not show through.
    for (const auto& identifier : {identified({.wmClassClass = "Code"}), identified({.executableName = "code"}),
                                   described("code.desktop"), described("code-url-handler.desktop")}) {
        EXPECT_EQ(identifier, "com.microsoft.VSCode");
    }
}

TEST_F(ApplicationIdentityTest, DescribesOnlyApplicationEntries)
{
    auto applications = makeApplications();
    // Below the applications folder the path is part of the id, so sub/tool.desktop becomes
    // "sub-tool".
    const auto tool = applications.describeApplication((applicationsFolder() / "sub/tool.desktop").string());
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->bundleIdentifier, "sub-tool");
    EXPECT_EQ(tool->name, "Tool");

    // Outside the applications folders there is no relative path to build an id from, so the file
    // name alone gives "chosen".
    const auto elsewhere = root.path() / "Downloads/chosen.desktop";
    testing::writeFile(elsewhere, "[Desktop Entry]\nType=Application\nName=Chosen\nExec=chosen\n");
    EXPECT_EQ(applications.describeApplication(elsewhere.string())->bundleIdentifier, "chosen");

    // Each refusal has its own cause: a link is not an application, and the text file has valid
    // contents but the wrong extension. The missing file and the folder at the end must give no
    // description either, rather than an error.
    testing::writeFile(root.path() / "link.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://e.com\n");
    testing::writeFile(root.path() / "notes.txt", "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes\n");
    EXPECT_FALSE(applications.describeApplication((root.path() / "link.desktop").string()));
    EXPECT_FALSE(applications.describeApplication((root.path() / "notes.txt").string()));
    EXPECT_FALSE(applications.describeApplication((root.path() / "missing.desktop").string()));
    EXPECT_FALSE(applications.describeApplication(root.path().string()));
}

TEST_F(ApplicationIdentityTest, FindsInstalledApplicationsByIdentifier)
{
    auto applications = makeApplications();
    // The way back from identifier to entry. Two entries belong to this product, and the displayed
    // one must be returned, not the URL handler.
    const auto code = applications.installedApplication("com.microsoft.VSCode");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->path, (applicationsFolder() / "code.desktop").string());
    EXPECT_EQ(code->name, "Visual Studio Code");
    EXPECT_EQ(code->iconName, "vscode");

    const auto editor = applications.installedApplication("org.example.Editor");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->iconName, "editor");

    // No entry for this product was written, and being in the table doesn't make it installed.
    EXPECT_FALSE(applications.installedApplication("com.google.Chrome"));
    // An entry with the id "code" exists, but its application is known by the product's
    // identifier, and only that one finds it.
    EXPECT_FALSE(applications.installedApplication("code"));
    // The fixture has neither a terminal entry nor a terminal program.
    EXPECT_FALSE(applications.installedApplication("com.apple.Terminal"));
}

TEST_F(ApplicationIdentityTest, TheTerminalIsXTerminalEmulatorElseATerminalEntry)
{
    auto applications = makeApplications();
    // Written after the object was made, so the lookup has to notice files that appear later.
    writeEntry("debian-xterm.desktop", "Name=XTerm\nExec=xterm\nIcon=mini.xterm\n");
    const auto fromEntry = applications.installedApplication("com.apple.Terminal");
    ASSERT_TRUE(fromEntry);
    EXPECT_EQ(fromEntry->path, (applicationsFolder() / "debian-xterm.desktop").string());
    // Path and icon come from the entry, but the name is the common one for terminals, not the
    // entry's "XTerm".
    EXPECT_EQ(fromEntry->name, "Terminal");
    EXPECT_EQ(fromEntry->iconName, "mini.xterm");

    const auto program = root.path() / "bin/x-terminal-emulator";
    // The entry is still there, so finding the program shows that it comes first. The same object
    // gave the entry a moment ago, so that answer must not be kept for good.
    testing::writeExecutable(program, "#!/bin/sh\n");
    const auto fromPath = applications.installedApplication("com.apple.Terminal");
    ASSERT_TRUE(fromPath);
    EXPECT_EQ(fromPath->path, program.string());
    EXPECT_EQ(fromPath->name, "Terminal");
}

TEST(ApplicationIdentityTableTest, CatalogueIdentifiersAreDistinctAndTerminalNamesBelongToNoProduct)
{
    const auto products = ApplicationIdentityTable::catalogueProducts();
    for (std::size_t i = 0; i < products.size(); ++i) {
        // Starting after i compares each pair once and no product with itself. A shared identifier
        // would make two products indistinguishable.
        for (std::size_t j = i + 1; j < products.size(); ++j) {
            EXPECT_NE(products[i].bundleIdentifier, products[j].bundleIdentifier);
        }
    }
    for (const auto name : ApplicationIdentityTable::terminalNames()) {
        const std::vector<std::string> names{std::string(name)};
        // The lookup takes a list of candidate names; a single one is given so that the result can
        // come from nothing else.
        const auto known = ApplicationIdentityTable::knownApplication(names);
        ASSERT_TRUE(known) << name;
        // A name that also belonged to a product could be reported as that product, and its
        // windows would then lose the terminal identity.
        EXPECT_EQ(known->kind, ApplicationIdentityTable::KnownKind::terminal) << name;
    }
}

} // namespace
} // namespace corvella::x11
