/*
 * Checks the two steps that lead from a URL to the programs that may open it. handlerMimeType
 * turns the scheme into a MIME type or refuses the URL, and candidates collects the desktop ids
 * that the mimeapps.list files name for such a type, best first.
 */
#include "platform/x11/UrlHandlers.h"

#include <gtest/gtest.h>

#include "TemporaryFolder.h"
#include "platform/x11/XdgFolders.h"

namespace corvella::x11 {
namespace {

TEST(UrlHandlersTest, OpensOnlyHttpsAndHttpAddresses)
{
    EXPECT_EQ(UrlHandlers::handlerMimeType("https://example.com/path?q=1"), "x-scheme-handler/https");
    EXPECT_EQ(UrlHandlers::handlerMimeType("HtTpS://Example.com"), "x-scheme-handler/https");
    EXPECT_EQ(UrlHandlers::handlerMimeType("http://example.com"), "x-scheme-handler/http");
    // Among these are a longer scheme that merely begins with "https", a leading space, a missing
    // "//", nothing after the "//", and control characters up to 0x7f.
    const char* refused[] = {
        "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/file",
        "mailto:someone@example.com",
        "httpsx://example.com",
        " https://example.com",
        "https:example.com",
        "https://",
        "https:",
        "https",
        "",
        "https://example.com/\nsecond line",
        "https://example.com/\ttab",
        "https://example.com/\x7f",
    };
    for (const char* url : refused) {
        EXPECT_EQ(UrlHandlers::handlerMimeType(url), std::nullopt) << url;
    }
}

TEST(UrlHandlersTest, ListsDefaultsOfEveryFileBeforeAddedAssociationsInFileOrder)
{
    testing::TemporaryFolder root;
    XdgFolders folders;
    folders.configHome = root.path() / "config";
    folders.configDirs = {root.path() / "etc-xdg"};
    folders.dataHome = root.path() / "data";
    folders.dataDirs = {root.path() / "usr-share"};
    const auto files = folders.mimeappsFiles();
    // The order is the precedence: configuration before data, and the user's folder before the
    // system's in both.
    ASSERT_EQ(files, (std::vector<std::filesystem::path>{
                         root.path() / "config/mimeapps.list", root.path() / "etc-xdg/mimeapps.list",
                         root.path() / "data/applications/mimeapps.list",
                         root.path() / "usr-share/applications/mimeapps.list"}));

    // The added association stands in the strongest file, yet has to come after the defaults of
    // the weakest one.
    testing::writeFile(files[0], "[Added Associations]\nx-scheme-handler/https=user-added.desktop\n"
                                 "[Default Applications]\nx-scheme-handler/http=plain-http.desktop\n");
    testing::writeFile(files[1], "[Default Applications]\nx-scheme-handler/https=site-default.desktop;"
                                 "site-second.desktop;not-a-desktop-file\n");
    testing::writeFile(files[2], "[Default Applications]\nx-scheme-handler/https=old-user-default.desktop;"
                                 "site-default.desktop\n");
    testing::writeFile(files[3], "[Added Associations]\nx-scheme-handler/https=system-added.desktop\n"
                                 "[Default Applications]\nx-scheme-handler/https=system-default.desktop\n");

    // site-default is named by the second and third files and is kept once, at its first place.
    // "not-a-desktop-file" is dropped for lack of the ".desktop" suffix, which the other ids lose.
    // Both added associations follow after the four defaults.
    EXPECT_EQ(UrlHandlers::candidates(files, "x-scheme-handler/https"),
              (std::vector<std::string>{"site-default", "site-second", "old-user-default", "system-default",
                                        "user-added", "system-added"}));
    EXPECT_EQ(UrlHandlers::candidates(files, "x-scheme-handler/http"),
              (std::vector<std::string>{"plain-http"}));
    EXPECT_TRUE(UrlHandlers::candidates(files, "x-scheme-handler/ftp").empty());
}

} // namespace
} // namespace corvella::x11
