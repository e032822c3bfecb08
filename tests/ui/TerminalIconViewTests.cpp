/*
 * Follows an application's icon from the workspace's answer, through loading, trimming and
 * caching, to the view that paints it or falls back to a coloured tile. A simulated desktop
 * supplies the installed applications, and a counting wrapper around its workspace shows when the
 * cache answered and when the workspace was asked again. The icons are images written to a
 * temporary folder, reached either by absolute path or by name through an icon theme made for the
 * test. The workspace pointer, the icon cache and the theme settings are shared by the whole
 * process, so the fixtures set and restore the first and last, and bundle identifiers are not
 * reused between tests.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <memory>
#include <string>

#include "DesignTestSupport.h"
#include "platform/sim/SimulatedPlatform.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/RealTerminalIcons.h"
#include "ui/design/TerminalIconView.h"

namespace corvella {
namespace {

// The simulated workspace, counting the installed-application lookups.
class CountingWorkspace final : public Workspace {
public:
    explicit CountingWorkspace(Workspace& inner)
        : inner_(inner)
    {
    }

    int installedLookups = 0;

    std::vector<RunningApplication> runningApplications() override { return inner_.runningApplications(); }
    std::vector<RunningApplication> runningApplications(std::string_view bundleIdentifier) override
    {
        return inner_.runningApplications(bundleIdentifier);
    }
    std::optional<RunningApplication> frontmostApplication() override { return inner_.frontmostApplication(); }
    std::optional<std::string> ownBundleIdentifier() override { return inner_.ownBundleIdentifier(); }
    bool activate(std::int32_t pid) override { return inner_.activate(pid); }
    bool launchApplication(std::string_view bundleIdentifier) override
    {
        return inner_.launchApplication(bundleIdentifier);
    }
    std::optional<InstalledApplication> installedApplication(std::string_view bundleIdentifier) override
    {
        // Counted before the answer is known, so lookups that find nothing count as well.
        ++installedLookups;
        return inner_.installedApplication(bundleIdentifier);
    }
    std::optional<ApplicationDescription> describeApplication(std::string_view path) override
    {
        return inner_.describeApplication(path);
    }
    bool openURL(std::string_view url) override { return inner_.openURL(url); }
    bool startNewInstance() override { return inner_.startNewInstance(); }
    ObserverToken addObserver(WorkspaceEvent event, WorkspaceObserver observer) override
    {
        return inner_.addObserver(event, std::move(observer));
    }
    void removeObserver(ObserverToken token) override { inner_.removeObserver(token); }

private:
    // Only borrowed: the wrapped workspace has to outlive this object.
    Workspace& inner_;
};

// The icon cache lives for the whole process, so every test uses bundle
// identifiers of its own.
class AppIconTest : public ::testing::Test {
protected:
    AppIconTest() { RealTerminalIcons::setWorkspace(&workspace); }
    // The destructor's body runs before the members are destroyed, so the icon code lets go of the
    // workspace while it still exists.
    ~AppIconTest() override { RealTerminalIcons::setWorkspace(nullptr); }

    // Installs an application whose icon is a 128-pixel PNG, transparent but
    // for `content` filled in `color`.
    void installWithIcon(const std::string& bundleID, QRect content, QColor color = Qt::red)
    {
        QImage icon(128, 128, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        // The painter is a temporary and finishes with this statement, so the image is complete
        // when it is saved. An empty `content` paints nothing and leaves the icon fully
        // transparent.
        QPainter(&icon).fillRect(content, color);
        const QString path = folder.filePath(QString::fromStdString(bundleID) + QStringLiteral(".png"));
        // A failed assertion leaves only this helper; the calling test goes on and then fails on
        // the absent icon.
        ASSERT_TRUE(icon.save(path));
        // The icon name is an absolute path here, so no icon theme takes part in finding it.
        install(bundleID, path.toStdString());
    }

    void install(const std::string& bundleID, std::string iconName)
    {
        desktop->addInstalledApplication(bundleID, {.path = "/apps/" + bundleID + ".desktop",
                                                    .name = bundleID,
                                                    .iconName = std::move(iconName)});
    }

    std::shared_ptr<SimulatedDesktop> desktop = std::make_shared<SimulatedDesktop>();
    Platform platform = makeSimulatedPlatform(desktop);
    // Declared after `platform`, whose workspace it refers to, so it is also destroyed before it.
    CountingWorkspace workspace{*platform.workspace};
    QTemporaryDir folder;
};

TEST_F(AppIconTest, AFoundIconIsCachedAndAMissIsAskedAgain)
{
    EXPECT_EQ(RealTerminalIcons::icon("org.example.later"), std::nullopt);
    EXPECT_EQ(RealTerminalIcons::icon("org.example.later"), std::nullopt);
    // Both misses reached the workspace, since a miss is not remembered. That is what lets an
    // application installed later get its icon without a restart.
    EXPECT_EQ(workspace.installedLookups, 2);

    installWithIcon("org.example.later", QRect(0, 0, 128, 128));
    const auto first = RealTerminalIcons::icon("org.example.later");
    const auto second = RealTerminalIcons::icon("org.example.later");
    ASSERT_TRUE(first && second);
    // Equal cache keys mean the two results share the same pixels, so the second was not loaded
    // afresh.
    EXPECT_EQ(first->cacheKey(), second->cacheKey());
    // Two misses and the first hit make three; the second hit came from the cache.
    EXPECT_EQ(workspace.installedLookups, 3);
}

TEST_F(AppIconTest, AnIconNameWithoutAnImageMissesAndIsAskedAgain)
{
    install("org.example.unthemed", "corvella-test-no-such-icon");
    install("org.example.missingfile", folder.filePath(QStringLiteral("absent.png")).toStdString());

    EXPECT_EQ(RealTerminalIcons::icon("org.example.unthemed"), std::nullopt);
    EXPECT_EQ(RealTerminalIcons::icon("org.example.unthemed"), std::nullopt);
    EXPECT_EQ(RealTerminalIcons::icon("org.example.missingfile"), std::nullopt);
    // The application itself is found in each of the three calls, yet none is cached, because what
    // decides is whether an image could be loaded.
    EXPECT_EQ(workspace.installedLookups, 3);
}

TEST_F(AppIconTest, WithoutAWorkspaceEveryLookupMisses)
{
    installWithIcon("org.example.noworkspace", QRect(0, 0, 128, 128));
    // The application is installed properly first, so the missing workspace is the only reason
    // left for a miss.
    RealTerminalIcons::setWorkspace(nullptr);
    EXPECT_EQ(RealTerminalIcons::icon("org.example.noworkspace"), std::nullopt);
}

// The cases lie on both sides of the limit for trimming: content 124 pixels wide keeps the whole
// 128-pixel image, while 123 is cropped. The longer side of the content sets the square, so 40 by
// 60 gives 60. Content that is empty or a single row high also leaves the image whole.
TEST_F(AppIconTest, TheTransparentMarginIsTrimmedToASquareOfSixtyFourPoints)
{
    const struct {
        const char* bundleID;
        QRect content;
        int croppedSide; // 128: returned whole
    } cases[] = {
        {"org.example.trim.transparent", QRect(), 128},
        {"org.example.trim.onerow", QRect(10, 60, 50, 1), 128},
        {"org.example.trim.wide124", QRect(2, 40, 124, 30), 128},
        {"org.example.trim.wide123", QRect(2, 40, 123, 30), 123},
        {"org.example.trim.box", QRect(30, 20, 40, 60), 60},
    };
    for (const auto& row : cases) {
        installWithIcon(row.bundleID, row.content);
        const auto icon = RealTerminalIcons::icon(row.bundleID);
        ASSERT_TRUE(icon) << row.bundleID;
        EXPECT_EQ(icon->width(), row.croppedSide) << row.bundleID;
        EXPECT_EQ(icon->height(), row.croppedSide) << row.bundleID;
        // The size in points stays 64 whatever was cut away, so the pixel ratio follows the crop:
        // 128 pixels give a ratio of 2, and 60 pixels give 60 / 64 = 0.9375.
        EXPECT_EQ(icon->deviceIndependentSize(), QSizeF(64, 64)) << row.bundleID;
    }
}

TEST_F(AppIconTest, ACropStaysInsideTheImageAtTheEdges)
{
    // 18 wide and 30 high against an edge: a square centred on the content
    // would reach past that edge.
    installWithIcon("org.example.edge.left", QRect(0, 40, 18, 30));
    installWithIcon("org.example.edge.right", QRect(110, 40, 18, 30));
    const auto left = RealTerminalIcons::icon("org.example.edge.left");
    const auto right = RealTerminalIcons::icon("org.example.edge.right");
    ASSERT_TRUE(left && right);
    // The side is asserted before any pixel is read, as column 29 exists only if the crop is at
    // least 30 wide.
    ASSERT_EQ(left->width(), 30);
    ASSERT_EQ(right->width(), 30);
    // The crop starts at the left edge and ends at the right one.
    EXPECT_GT(left->pixelColor(0, 15).alpha(), 200);
    // The left crop holds content in columns 0 to 17, so its last column is clear. The right crop
    // spans columns 98 to 127 of the icon, which puts the content at 12 to 29 and leaves its first
    // column clear.
    EXPECT_EQ(left->pixelColor(29, 15).alpha(), 0);
    EXPECT_GT(right->pixelColor(29, 15).alpha(), 200);
    EXPECT_EQ(right->pixelColor(0, 15).alpha(), 0);
}

// The desktop's icon theme "Paper" in a folder of the test's own.
class ThemedAppIconTest : public AppIconTest {
protected:
    // The theme settings are global to the application, so the old ones are saved before they are
    // replaced. The base fixture is built first, which is why its `folder` can already be used
    // here and in the initializer of `themeFolder_`.
    ThemedAppIconTest()
    {
        savedSearchPaths_ = QIcon::themeSearchPaths();
        savedTheme_ = QIcon::themeName();
        QIcon::setThemeSearchPaths({folder.filePath(QStringLiteral("icons"))});
        QIcon::setThemeName(QStringLiteral("Paper"));
        themeFolder_.mkpath(QStringLiteral("128x128/apps"));
        QFile index(themeFolder_.filePath(QStringLiteral("index.theme")));
        index.open(QIODevice::WriteOnly);
        // The index names a single directory of fixed size 128, so a file placed there is found by
        // its base name alone.
        index.write("[Icon Theme]\nName=Paper\nDirectories=128x128/apps\n[128x128/apps]\nSize=128\nType=Fixed\n");
    }
    ~ThemedAppIconTest() override
    {
        QIcon::setThemeSearchPaths(savedSearchPaths_);
        QIcon::setThemeName(savedTheme_);
    }

    QString iconFile(const QString& name) const { return themeFolder_.filePath(QStringLiteral("128x128/apps/") + name); }

private:
    QStringList savedSearchPaths_;
    QString savedTheme_;
    QDir themeFolder_{folder.filePath(QStringLiteral("icons/Paper"))};
};

TEST_F(ThemedAppIconTest, AnIconNameIsFoundInTheDesktopsIconTheme)
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(iconFile(QStringLiteral("org.example.themed.png"))));
    // The name has no path in it, so only the theme can lead to the file.
    install("org.example.themed", "org.example.themed");

    const auto icon = RealTerminalIcons::icon("org.example.themed");

    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pixelColor(64, 64), QColor(Qt::blue));
}

// Opening a FIFO without a writer blocks for ever; the lookup must not.
TEST_F(ThemedAppIconTest, AnIconThatIsAFifoIsNeverOpenedAndTheTileIsShown)
{
    // The lookup has two ways to a file, by theme name and by absolute path, and a FIFO is placed
    // on both. If either were opened for reading, the test would hang rather than fail.
    ASSERT_EQ(::mkfifo(QFile::encodeName(iconFile(QStringLiteral("org.example.fifo.png"))).constData(), 0600), 0);
    const QString absoluteFifo = folder.filePath(QStringLiteral("fifo.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(absoluteFifo).constData(), 0600), 0);
    install("org.example.fifo", "org.example.fifo");
    install("org.example.fifopath", absoluteFifo.toStdString());

    EXPECT_EQ(RealTerminalIcons::icon("org.example.fifo"), std::nullopt);
    EXPECT_EQ(RealTerminalIcons::icon("org.example.fifopath"), std::nullopt);
    TerminalIconView view("org.example.fifo", 40, ColorScheme::dark);
    // The expected tile is the application's accent at the dark scheme's opacity of 0.24, laid
    // over black.
    QColor fill = CorvellaPalette::terminalAccent("org.example.fifo");
    fill.setAlphaF(0.24F);
    EXPECT_TRUE(test::colorNear(test::render(view, QSize(40, 40)).pixelColor(4, 20), test::over(fill, Qt::black)));
}

TEST_F(AppIconTest, TheViewDrawsTheFoundIconInsteadOfTheTile)
{
    installWithIcon("org.example.drawn", QRect(0, 0, 128, 128), QColor(0, 200, 0));
    TerminalIconView view("org.example.drawn", 40, ColorScheme::dark);
    const QImage image = test::render(view, QSize(40, 40));
    EXPECT_TRUE(test::colorNear(image.pixelColor(20, 20), QColor(0, 200, 0)));
    // This point lies left of where the tile's symbol would be, where only the tile's fill would
    // show. Finding the icon's green here as well as in the centre shows that the tile was
    // replaced, not just its symbol.
    EXPECT_TRUE(test::colorNear(image.pixelColor(4, 20), QColor(0, 200, 0)));
}

// Uses no fixture and installs no workspace, so the icon lookup misses and the view has to draw
// its tile. The rows pair a category symbol with the fill opacity of a scheme: 0.24 for dark and
// 0.16 for light.
TEST(TerminalIconViewTest, WithoutAnIconTheTileTakesTheAccentAndTheCategorySymbol)
{
    const struct {
        const char* bundleID;
        ColorScheme scheme;
        double fillOpacity;
        std::string_view symbol;
    } cases[] = {
        {"com.apple.Terminal", ColorScheme::dark, 0.24, "terminal.fill"},
        {"org.example.unknown", ColorScheme::light, 0.16, "app.fill"},
        {"org.mozilla.firefox", ColorScheme::dark, 0.24, "globe"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(TerminalIconView::fallbackSymbol(ManagedApp::categoryFor(row.bundleID)), row.symbol) << row.bundleID;
        TerminalIconView view(row.bundleID, 40, row.scheme);
        const QImage image = test::render(view, QSize(40, 40));
        QColor fill = CorvellaPalette::terminalAccent(row.bundleID);
        fill.setAlphaF(float(row.fillOpacity));
        // Left of the symbol, inside the tile.
        EXPECT_TRUE(test::colorNear(image.pixelColor(4, 20), test::over(fill, Qt::black))) << row.bundleID;
    }
    // No row above stands for these two categories, so their symbols are checked directly.
    EXPECT_EQ(TerminalIconView::fallbackSymbol(AppCategory::aiAgents), "sparkles");
    EXPECT_EQ(TerminalIconView::fallbackSymbol(AppCategory::ides), "chevron.left.forwardslash.chevron.right");
}

} // namespace
} // namespace corvella
