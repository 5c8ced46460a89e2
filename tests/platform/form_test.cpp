#include "platform/Form.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>

#include <filesystem>
#include <memory>

#include "support/TestFiles.h"
#include "core/AppPaths.h"
#include "core/TextUtility.h"
#include "platform/WindowPlacement.h"

namespace fs = std::filesystem;

namespace {

class frmLabelTest : public Form<QDialog> {
public:
    frmLabelTest()
    {
        setObjectName("frmLabelTest");
        setWindowTitle("Finestra di prova");
        name = new QLabel("Nome", this);
        name->setObjectName("lblName");
    }
    void Load() { LoadForm(); }
    void Register() { RegisterForm(); }
    void Unload() { UnloadForm(); }

    QLabel* name = nullptr;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder = testfiles::FreshTestFolder("nimbrix-form");
        for (const char* file : {"frmLabelTest.eng", "frmLabelTest.ita"})
            fs::copy_file(fs::path(NIMBRIX_FIXTURES_DIR) / file, mFolder / file);
        paths::SetAppFolder(mFolder.string());
        TextUtility::Instance().SetLanguage(1);
    }
    void TearDown() override { fs::remove_all(mFolder); }

    fs::path mFolder;
};

TEST_F(FormTest, LoadingRegistersOnceAndAppliesTheLanguageFile)
{
    const int before = WindowRegistry::Count();
    frmLabelTest form;
    EXPECT_FALSE(WindowRegistry::Contains(&form));
    form.Load();
    form.Load();
    EXPECT_EQ(WindowRegistry::Count(), before + 1);
    EXPECT_EQ(form.windowTitle(), "English caption");
    EXPECT_EQ(form.name->text(), "Station name");
    form.Unload();
    EXPECT_FALSE(WindowRegistry::Contains(&form));
    EXPECT_EQ(form.name->text(), "Station name");  // the window outlives its unloading

    form.Register();
    EXPECT_TRUE(WindowRegistry::Contains(&form));
}

TEST_F(FormTest, ADestroyedWindowLeavesTheRegistry)
{
    const int before = WindowRegistry::Count();
    auto form = std::make_unique<frmLabelTest>();
    form->Load();
    ASSERT_EQ(WindowRegistry::Count(), before + 1);
    form.reset();
    EXPECT_EQ(WindowRegistry::Count(), before);
}

// Brought to the front, a window shows as it was before it was minimized.
TEST(WindowPlacement, BringingToFrontRestoresAMinimizedWindowAsItWas)
{
    struct Case {
        const char* name;
        Qt::WindowStates before;
        Qt::WindowStates after;
    };
    const Case cases[] = {
        {"hidden", Qt::WindowNoState, Qt::WindowNoState},
        {"minimized", Qt::WindowMinimized, Qt::WindowNoState},
        {"maximized", Qt::WindowMaximized, Qt::WindowMaximized},
        {"minimized from maximized", Qt::WindowMinimized | Qt::WindowMaximized, Qt::WindowMaximized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog window;
        window.setWindowState(c.before);
        placement::BringToFront(&window);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowState(), c.after);
    }
}

}  // namespace
