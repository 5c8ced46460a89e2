#include "platform/LanguageFile.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/AppPaths.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "core/TextUtility.h"

namespace fs = std::filesystem;

namespace {

// A window with one control of each kind that language files do and do not name; design
// captions are Italian.
struct TestForm {
    TestForm()
    {
        form.setObjectName("frmLabelTest");
        form.setWindowTitle("Finestra di prova");
        auto* layout = new QVBoxLayout(&form);
        auto* bar = new QMenuBar(&form);
        layout->setMenuBar(bar);
        input = bar->addMenu("&Ingresso");
        input->setObjectName("mnuInput");
        for (int i = 5; i <= 6; ++i) {
            QAction* item = input->addAction(QString("%1:00Z").arg(i));
            item->setObjectName(QString("mnuMetar(%1)").arg(i));
            metar.push_back(item);
        }
        exit = bar->addAction("Esci");
        exit->setObjectName("mnuExit");
        name = new QLabel("Nome", &form);
        name->setObjectName("lblName");
        layout->addWidget(name);
        frame = new QGroupBox("Selezioni", &form);
        frame->setObjectName("Frame1");
        layout->addWidget(frame);
        auto* inner = new QVBoxLayout(frame);
        land = new QCheckBox("Stazioni di terra", frame);
        land->setObjectName("chkLand");
        ok = new QPushButton("Conferma", frame);
        ok->setObjectName("cmdOK");
        option = new QRadioButton("Opzione", frame);
        option->setObjectName("optOne");
        value = new QLineEdit("scritto", frame);
        value->setObjectName("txtValue");
        for (QWidget* widget : std::initializer_list<QWidget*>{land, ok, option, value})
            inner->addWidget(widget);
        // A dialog parented to the window has its own language file.
        dialog = new QDialog(&form);
        dialogLabel = new QLabel("Etichetta", dialog);
        dialogLabel->setObjectName("lblInDialog");
    }

    QWidget form;
    QMenu* input;
    std::vector<QAction*> metar;
    QAction* exit;
    QLabel* name;
    QGroupBox* frame;
    QCheckBox* land;
    QPushButton* ok;
    QRadioButton* option;
    QLineEdit* value;
    QDialog* dialog;
    QLabel* dialogLabel;
};

class LanguageFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder = fs::temp_directory_path() /
                  ("nimbrix-labels-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        for (const char* name : {"frmLabelTest.eng", "frmLabelTest.ita"})
            fs::copy_file(fs::path(NIMBRIX_FIXTURES_DIR) / name, mFolder / name);
        paths::SetAppFolder(mFolder.string());
    }
    void TearDown() override
    {
        TextUtility::Instance().SetLanguage(1);
        fs::remove_all(mFolder);
    }
    fs::path mFolder;
};

TEST_F(LanguageFileTest, EnglishFileSetsTheCaptionsOfNamedControls)
{
    TextUtility::Instance().SetLanguage(1);
    TestForm t;
    ReadLabel(&t.form);
    struct Case {
        const char* control;
        QString actual;
        const char* expected;
    };
    const Case cases[] = {
        {"window", t.form.windowTitle(), "English caption"},
        {"label, last equal line wins", t.name->text(), "Station name"},
        {"frame", t.frame->title(), "Selections"},
        {"check box", t.land->text(), "Land stations"},
        {"menu", t.input->title(), "&Input"},
        {"control array element", t.metar[0]->text(), "12:00Z"},
        {"other element of the array", t.metar[1]->text(), "6:00Z"},
        {"menu item", t.exit->text(), "Exit"},
        {"command button", t.ok->text(), "Conferma"},
        {"option button", t.option->text(), "Opzione"},
        {"text box", t.value->text(), "scritto"},
        {"control of another window", t.dialogLabel->text(), "Etichetta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
    }
}

TEST_F(LanguageFileTest, NochangeKeepsTheTitleOnlyInItsOwnLetterCase)
{
    TextUtility::Instance().SetLanguage(0);
    TestForm italian;
    ReadLabel(&italian.form);
    EXPECT_EQ(italian.form.windowTitle(), "Finestra di prova");
    EXPECT_EQ(italian.name->text(), QString::fromUtf8("Nome \u00E8"));  // a Latin-1 byte

    std::ofstream(mFolder / "frmLabelTest.ita", std::ios::binary) << "frmLabelTest = NoChange\r\n";
    TestForm other;
    ReadLabel(&other.form);
    EXPECT_EQ(other.form.windowTitle(), "NoChange");
}

TEST_F(LanguageFileTest, MissingOrEmptyFileLeavesTheCaptions)
{
    TextUtility::Instance().SetLanguage(1);
    for (const char* content : {static_cast<const char*>(nullptr), "", "no equals sign\r\n"}) {
        SCOPED_TRACE(content ? content : "missing");
        fs::remove(mFolder / "frmLabelTest.eng");
        if (content)
            std::ofstream(mFolder / "frmLabelTest.eng", std::ios::binary) << content;
        TestForm t;
        ReadLabel(&t.form);
        EXPECT_EQ(t.form.windowTitle(), "Finestra di prova");
        EXPECT_EQ(t.name->text(), "Nome");
        EXPECT_EQ(t.exit->text(), "Esci");
    }
}

TEST_F(LanguageFileTest, WrittenFileGivesTheCaptionsBack)
{
    TextUtility::Instance().SetLanguage(1);
    fs::remove(mFolder / "frmLabelTest.eng");
    TestForm source;
    source.name->setText("Written name");
    source.metar[1]->setText("06:00Z");
    WriteLabel(&source.form);

    std::ifstream file(mFolder / "frmLabelTest.eng", std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    EXPECT_TRUE(content.str().starts_with("frmLabelTest = Finestra di prova\r\n")) << content.str();
    EXPECT_EQ(content.str().find("cmdOK"), std::string::npos);
    EXPECT_EQ(content.str().find("lblInDialog"), std::string::npos);

    TestForm target;
    ReadLabel(&target.form);
    EXPECT_EQ(target.name->text(), "Written name");
    EXPECT_EQ(target.metar[1]->text(), "06:00Z");
    EXPECT_EQ(target.land->text(), "Stazioni di terra");
}

// A shipped window whose file is missing from the program folder keeps the captions of the
// chosen language (built into the program), and the log names the missing file once.
TEST_F(LanguageFileTest, MissingShippedFileTakesTheBuiltInCaptionsOfTheLanguage)
{
    struct Case {
        uint8_t language;
        const char* extension;
        const char* title;
        const char* label;
        const char* logStart;
    };
    const Case cases[] = {
        {1, ".eng", "Decoding Meteo Message", "Meteo File:", "Language file missing: "},
        {0, ".ita", "Decodifica Meteo Message", "File Meteo:", "File di lingua mancante: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        TextUtility::Instance().SetLanguage(c.language);
        DiagnosticList().Clear();
        for (int window = 0; window < 2; ++window) {
            QWidget form;
            form.setObjectName("frmDecode");
            form.setWindowTitle("built");
            auto* label = new QLabel("built", &form);
            label->setObjectName("Label12");
            ReadLabel(&form);
            EXPECT_EQ(form.windowTitle().trimmed().toStdString(), c.title);
            EXPECT_EQ(label->text().toStdString(), c.label);
        }
        ASSERT_EQ(DiagnosticList().Count(), 1);
        const std::string line = DiagnosticList().Item(0);
        EXPECT_NE(line.find(c.logStart + (mFolder / "frmDecode").string() + c.extension), std::string::npos) << line;
    }
}

}  // namespace
