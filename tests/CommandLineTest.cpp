// The command line as a user runs it: the built program started in a scratch folder with no
// display in its environment, its exit status, standard output and standard error observed.
#include "printer/CommandBlock.h"
#include "settings/PrinterSettings.h"
#include "settings/SettingsFile.h"
#include "tests/Environment.h"
#include "tests/PrintScheduler.h"
#include "tests/WorkDirectory.h"
#include "ui/setup/SetupDialogTemplate.h"
#include "ui/setup/SetupDlg.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>
#include <array>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    QByteArray out;
    QString err;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << outcome.status << " \"" << outcome.out.toStdString() << "\" \""
         << outcome.err.toStdString() << '"';
}

QString Path(const fs::path& path) {
    return QString::fromStdString(path.string());
}

QJsonObject ParseObject(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(document.isObject());
    return document.object();
}

// Each field of `expected` as `object` has it.
void ExpectFields(const QJsonObject& object, const QJsonObject& expected) {
    for (auto field = expected.begin(); field != expected.end(); ++field) {
        EXPECT_EQ(object[field.key()], field.value()) << field.key().toStdString();
    }
}

QSet<QString> Keys(const QJsonObject& object) {
    const QStringList keys = object.keys();
    return {keys.begin(), keys.end()};
}

class CommandLineTest : public testing::Test {
protected:
    CommandLineTest() {
        // No display, no platform choice, no port mapping or configuration of the machine's.
        for (const QString& name : m_environment.keys()) {
            if (name == QLatin1String("DISPLAY") || name == QLatin1String("WAYLAND_DISPLAY") ||
                name == QLatin1String("QT_QPA_PLATFORM") || name.startsWith("OUTPORT_")) {
                m_environment.remove(name);
            }
        }
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(ConfigFolder()));
        m_environment.insert(QStringLiteral("XDG_STATE_HOME"), Path(StateFolder()));
        m_environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), Path(m_dir.path() / "xdg"));
        // The print server is the tests' own scheduler, never the machine's.
        m_environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral(TROVANEL_CUPS_SERVER));
        Speak("C.UTF-8"); // the source texts, whatever the machine's language
    }

    // The language the program is started in, as a desktop session sets it.
    void Speak(const QString& locale) {
        m_environment.remove(QStringLiteral("LANGUAGE"));
        m_environment.insert(QStringLiteral("LC_ALL"), locale);
    }

    Outcome Trovanel(const QStringList& arguments) const {
        QProcess process;
        process.setProgram(QStringLiteral(TROVANEL_PROGRAM));
        process.setArguments(arguments);
        process.setWorkingDirectory(Path(m_dir.path()));
        process.setProcessEnvironment(m_environment);
        process.start();
        process.waitForFinished(-1);
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << arguments.join(' ').toStdString();
        return {process.exitCode(), process.readAllStandardOutput(),
                QString::fromUtf8(process.readAllStandardError())};
    }

    void MapPort(const QString& port, const fs::path& capture) {
        m_environment.insert("OUTPORT_" + port, "file:" + Path(capture));
    }

    fs::path ConfigFolder() const { return m_dir.path() / "config"; }
    fs::path StateFolder() const { return m_dir.path() / "state"; }

    WorkDirectory m_dir;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

const QString kLengthMm = "The Label Length value is out of range. The limit is 0 ~ 1103 mm.\n";

TEST_F(CommandLineTest, ShowsTheDefaultsWhenThereIsNoFile) {
    MapPort("COM1", m_dir.path() / "capture.bin");
    const Outcome text = Trovanel({"show"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, "");
    const QString out = QString::fromUtf8(text.out);
    for (const char* line :
         {"unit: mm\n", "length: 0 mm, 0 (0.1 inch)\n", "gap: 3 mm, 1 (0.1 inch)\n",
          "cut: 0 pixel\n", "port: COM1\n", "mode: transfer\n", "  <STX>KI7<01><CR><LF>\n",
          "  <ESC>KI;<00><CR><LF>\n"}) {
        EXPECT_TRUE(out.contains(line)) << line << " in\n" << out.toStdString();
    }
    EXPECT_TRUE(
        out.contains("device: file:" + Path(m_dir.path() / "capture.bin") + " (OUTPORT_COM1)\n"))
        << out.toStdString();

    const Outcome json = Trovanel({"show", "--json"});
    EXPECT_EQ(json.status, 0);
    const QJsonObject object = ParseObject(json.out);
    EXPECT_EQ(Keys(object), QSet<QString>({"unit", "length_mm", "length_tenths", "gap_mm",
                                           "gap_tenths", "tear_mm", "tear_tenths", "cut", "port",
                                           "device", "device_origin", "mode", "block_hex"}));
    ExpectFields(object,
                 {{"unit", "mm"},
                  {"gap_mm", 3},
                  {"gap_tenths", 1},
                  {"length_mm", 0},
                  {"port", "COM1"},
                  {"device_origin", "OUTPORT_COM1"},
                  {"mode", "transfer"},
                  {"block_hex", "024b58303030300d0a024b493530330d0a024b4937010d0a02663232300d0a1b4b"
                                "493b000d0a"}});
    EXPECT_FALSE(fs::exists("Trovanel.ini")); // showing writes nothing
}

TEST_F(CommandLineTest, ShowsADamagedFileAsTheDialogReadsIt) {
    // Unit "abcd" reads as 0 (tenths of an inch); the port code 7 is none of the four; the
    // file ends after the port, so print mode and the millimetre values read as 0.
    WriteFile("Trovanel.ini", "abcd0450  14-127 +200007");
    CPrinterSettings loaded;
    LoadSettings(loaded);
    std::array<unsigned char, kCommandBufferSize> block{};
    BuildCommand(loaded, block.data());

    const Outcome json = Trovanel({"show", "--json"});
    EXPECT_EQ(json.status, 0);
    const QJsonObject object = ParseObject(json.out);
    ExpectFields(object, {{"unit", "inch"},
                          {"length_tenths", 450},
                          {"length_mm", 0},
                          {"gap_tenths", 14},
                          {"cut", -127},
                          {"tear_tenths", 20},
                          {"port", QJsonValue::Null},
                          {"device", ""}});
    EXPECT_EQ(object["block_hex"].toString().toLatin1(),
              QByteArray(reinterpret_cast<const char*>(block.data()), kCommandBlockSize).toHex());
    EXPECT_TRUE(object["block_hex"].toString().endsWith("02663432300d0a1b4b493b810d0a"));

    const QString text = QString::fromUtf8(Trovanel({"show"}).out);
    EXPECT_TRUE(text.contains("port: none (code 7)\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("device:"));
    EXPECT_EQ(ReadFile("Trovanel.ini"), "abcd0450  14-127 +200007");
}

TEST_F(CommandLineTest, SetSavesEveryNameInTheUnitLeftInForce) {
    // unit= comes last but applies to the measurements before it.
    Outcome set = Trovanel({"set", "length=450", "gap=14", "tear=20", "cut=-127", "port=lpt2",
                            "mode=direct", "unit=inch"});
    EXPECT_EQ(set, (Outcome{0, "", ""}));
    EXPECT_EQ(ReadFile("Trovanel.ini"), "000004500014-127002000030001114300350050");

    // Other settings are kept; the edit-box rule takes blanks around the number.
    set = Trovanel({"set", "--verbose", "unit=mm", "length= 1103\t", "tear=50"});
    EXPECT_EQ(set, (Outcome{0, "Saved Trovanel.ini.\n", ""}));
    EXPECT_EQ(ReadFile("Trovanel.ini"), "000104340014-127001900030001110300350050");
}

TEST_F(CommandLineTest, SetRejectsWithTheDialogsWordsAndSavesNothing) {
    const std::string before = "000104340014-127001900030001110300350050";
    WriteFile("Trovanel.ini", before);
    const std::vector<std::pair<QStringList, QString>> cases{
        {{"length=1104"}, kLengthMm},
        {{"gap=15", "unit=inch"},
         "The Label Gap value is out of range. The limit is 0 ~ 14 (0.1 inch).\n"},
        {{"tear=51"}, "The Tear Offset value is out of range. The limit is 0 ~ 50 mm.\n"},
        {{"length=100", "cut=-128"},
         "The Cut Offset value is out of range. The limit is -127 ~ 127 pixel.\n"},
        {{"length=+0"}, "Please enter an integer.\n"},
        {{"gap=3mm"}, "Please enter an integer.\n"},
        {{"length=2000", "cut=x"}, kLengthMm + "Please enter an integer.\n"},
        {{"port=COM5"}, "The port is COM1, COM2, LPT1 or LPT2, not 'COM5'.\n"},
        {{"mode=thermal"}, "The mode is transfer or direct, not 'thermal'.\n"},
        {{"unit=cm", "length=1"}, "The unit is mm or inch, not 'cm'.\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const Outcome set = Trovanel(QStringList{"set"} + arguments);
        EXPECT_EQ(set, (Outcome{2, "", message})) << arguments.join(' ').toStdString();
        EXPECT_EQ(ReadFile("Trovanel.ini"), before) << arguments.join(' ').toStdString();
    }
    for (const QStringList& arguments : std::vector<QStringList>{
             {"set"}, {"set", "colour=red"}, {"set", "length"}, {"set", "=1"}, {"set", "-x"}}) {
        const Outcome set = Trovanel(arguments);
        EXPECT_EQ(set.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(set.err.endsWith("Try 'trovanel set --help'.\n")) << set.err.toStdString();
        EXPECT_EQ(ReadFile("Trovanel.ini"), before);
    }

    fs::remove("Trovanel.ini");
    EXPECT_EQ(Trovanel({"set", "length=1104"}).status, 2);
    EXPECT_FALSE(fs::exists("Trovanel.ini"));
}

TEST_F(CommandLineTest, SetChecksAndSaysWhatChanges) {
    const std::string before = "000100000001000000000000000000000003000";
    const std::string saved = "0001003900010000000000000000010000030000";
    const struct {
        QStringList arguments;
        QByteArray out;
        std::string file; // what Trovanel.ini holds afterwards
    } cases[] = {
        {{"--check", "length=100"},
         "length: 0 mm, 0 (0.1 inch) -> 100 mm, 39 (0.1 inch)\n",
         before},
        {{"--check", "--verbose", "unit=mm"},
         "Trovanel.ini would be written whole with these "
         "settings.\n",
         before},
        {{"--diff", "length=100", "unit=mm"},
         "length: 0 mm, 0 (0.1 inch) -> 100 mm, 39 (0.1 inch)\n",
         saved},
        {{"--diff", "--verbose", "length=100"},
         "Trovanel.ini holds these settings already.\n",
         saved},
        {{"--check", "length=100"}, "Nothing would change.\n", saved},
        {{"--check", "--diff", "unit=inch", "mode=direct"},
         "unit: mm -> inch\nmode: transfer -> direct\n",
         saved},
    };
    WriteFile("Trovanel.ini", before); // the defaults, one byte short
    ASSERT_EQ(Trovanel({"set", "--check", "gap=9"}).status, 0);
    EXPECT_FALSE(fs::exists(".Trovanel.ini.lock")); // a check writes nothing at all
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.arguments.join(' ').toStdString());
        EXPECT_EQ(Trovanel(QStringList{"set"} + entry.arguments), (Outcome{0, entry.out, ""}));
        EXPECT_EQ(ReadFile("Trovanel.ini"), entry.file);
    }

    const Outcome json = Trovanel({"set", "--json", "--check", "gap=5", "cut=-3"});
    EXPECT_EQ(json.status, 0);
    const QJsonObject object = ParseObject(json.out);
    EXPECT_EQ(Keys(object), QSet<QString>({"changed", "before", "after"}));
    EXPECT_EQ(object["changed"], true);
    // The settings' keys of show --json.
    QJsonObject shown = ParseObject(Trovanel({"show", "--json"}).out);
    for (const char* key : {"device", "device_origin", "block_hex"}) {
        shown.remove(key);
    }
    EXPECT_EQ(object["before"].toObject(), shown);
    ExpectFields(object["after"].toObject(), {{"gap_mm", 5}, {"cut", -3}, {"length_mm", 100}});
    EXPECT_EQ(ReadFile("Trovanel.ini"), saved);

    EXPECT_EQ(Trovanel({"set", "--check", "length=2000"}), (Outcome{2, "", kLengthMm}));
    EXPECT_EQ(Trovanel({"set", "--diff", "--json", "gap=5"}).status, 2);
    EXPECT_EQ(ReadFile("Trovanel.ini"), saved);
}

TEST_F(CommandLineTest, SetReportsASaveThatFails) {
    WriteFile("Trovanel.ini", "kept");
    chmod("Trovanel.ini", 0444);
    const Outcome set = Trovanel({"set", "length=100"});
    EXPECT_EQ(set, (Outcome{1, "", "Cannot open Trovanel.ini file.\n"}));
    EXPECT_EQ(ReadFile("Trovanel.ini"), "kept");
}

TEST_F(CommandLineTest, SendsTheBytesTheDialogSends) {
    ASSERT_EQ(Trovanel({"set", "unit=inch", "length=300", "gap=5", "tear=7", "cut=-3",
                        "mode=direct", "port=COM2"})
                  .status,
              0);
    const Outcome dryRun = Trovanel({"send", "--dry-run"});
    EXPECT_EQ(dryRun.status, 0);
    EXPECT_EQ(dryRun.err, "");
    ASSERT_EQ(dryRun.out.size(), kCommandBlockSize);

    // The dialog on the same file, its Send clicked, sending to a capture file.
    const fs::path dialogCapture = m_dir.path() / "dialog.bin";
    {
        ScopedEnvironment environment;
        environment.Set("OUTPORT_COM2", "file:" + dialogCapture.string());
        CSetupDlg dialog;
        QString result;
        dialog.SetMessagePresenter(
            [&result](QWidget*, const DialogMessage& message) { result = message.text; });
        dialog.Create();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::mouseClick(dialog.GetDlgItem(IDC_SEND), Qt::LeftButton);
        // The send runs on a worker; closing the dialog before it reports would cancel it.
        ASSERT_TRUE(QTest::qWaitFor([&result] { return !result.isEmpty(); }));
        EXPECT_EQ(result, "Send To Printer OK!");
    }
    EXPECT_EQ(ReadFile(dialogCapture), dryRun.out.toStdString());

    // Sending for real puts the same bytes on the saved port, or on another for this send.
    MapPort("COM2", m_dir.path() / "com2.bin");
    MapPort("LPT1", m_dir.path() / "lpt1.bin");
    Outcome send = Trovanel({"send"});
    EXPECT_EQ(send, (Outcome{0, "", ""}));
    send = Trovanel({"send", "--port", "LPT1", "--verbose"});
    EXPECT_EQ(send, (Outcome{0, "Send To Printer OK!\n", ""}));
    EXPECT_EQ(ReadFile(m_dir.path() / "com2.bin"), dryRun.out.toStdString());
    EXPECT_EQ(ReadFile(m_dir.path() / "lpt1.bin"), dryRun.out.toStdString());
}

// Save, export, delete, import and apply in each unit; send --preset saves nothing; an
// administrator's preset is listed as such, hidden by the user's, and never deleted.
TEST_F(CommandLineTest, PresetsRoundTripAndApplyAsSetDoes) {
    for (const QStringList& values : {QStringList{"unit=inch", "length=300", "gap=5", "tear=7"},
                                      QStringList{"unit=mm", "length=1103", "gap=36", "tear=0"}}) {
        ASSERT_EQ(Trovanel(QStringList{"set", "cut=-3", "mode=direct"} + values).status, 0);
        const std::string saved = ReadFile("Trovanel.ini");
        const QByteArray block = Trovanel({"send", "--dry-run"}).out;
        EXPECT_EQ(Trovanel({"preset", "save", "Stock", "--description", "2 in tags"}),
                  (Outcome{0, "", ""}));
        EXPECT_EQ(Trovanel({"preset", "export", "Stock", "stock.preset"}), (Outcome{0, "", ""}));
        EXPECT_EQ(Trovanel({"preset", "delete", "Stock"}), (Outcome{0, "", ""}));
        EXPECT_EQ(Trovanel({"preset", "import", "stock.preset"}), (Outcome{0, "", ""}));
        EXPECT_EQ(Trovanel({"preset", "export", "Stock"}).out.toStdString(),
                  ReadFile("stock.preset"));

        ASSERT_EQ(
            Trovanel({"set", "unit=mm", "length=5", "gap=0", "cut=9", "mode=transfer"}).status, 0);
        const std::string changed = ReadFile("Trovanel.ini");
        EXPECT_EQ(Trovanel({"send", "--preset", "Stock", "--dry-run"}).out, block);
        EXPECT_EQ(ReadFile("Trovanel.ini"), changed);
        EXPECT_EQ(Trovanel({"preset", "apply", "Stock", "--verbose"}),
                  (Outcome{0, "Saved Trovanel.ini.\n", ""}));
        EXPECT_EQ(ReadFile("Trovanel.ini"), saved);
        EXPECT_EQ(Trovanel({"preset", "save", "Stock"}).status, 2);
        EXPECT_EQ(Trovanel({"preset", "delete", "Stock"}).status, 0);
    }

    fs::create_directories(m_dir.path() / "xdg/trovanel/presets");
    WriteFile(m_dir.path() / "xdg/trovanel/presets/tags.preset", "name=Tags\ncut=4\n");
    WriteFile(m_dir.path() / "xdg/trovanel/presets/Broken.preset", "name=Broken\nport=COM1\n");
    const QString broken = Path(m_dir.path() / "xdg/trovanel/presets/Broken.preset");
    EXPECT_EQ(Trovanel({"preset", "list"}),
              (Outcome{0,
                       "Tags (system)\n  cut=4\ncannot be used: " + broken.toUtf8() +
                           " line 2: unknown key 'port'; the keys are name, description, unit, "
                           "length, gap, tear, cut and mode\n",
                       ""}));
    EXPECT_EQ(Trovanel({"preset", "apply", "Broken"}).err,
              "The preset 'Broken' cannot be used: " + broken +
                  " line 2: unknown key 'port'; the keys are name, description, unit, length, "
                  "gap, tear, cut and mode\n");
    const Outcome refused = Trovanel({"preset", "delete", "Tags"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.contains("xdg/trovanel/presets/tags.preset"))
        << refused.err.toStdString();
    ASSERT_EQ(Trovanel({"preset", "save", "Tags"}).status, 0);
    EXPECT_EQ(Trovanel({"preset", "list", "--names"}), (Outcome{0, "Tags\n", ""}));
    EXPECT_EQ(Trovanel({"preset", "import", "stock.preset", "--as", "Tags"}).status, 2);
    EXPECT_EQ(Trovanel({"preset", "import", "stock.preset", "--as", "Tags", "--force"}).status, 0);
    ASSERT_EQ(Trovanel({"preset", "save", "Tags", "--force"}).status, 0);
    const QJsonObject listed = ParseObject(Trovanel({"preset", "list", "--json"}).out);
    const QJsonObject tags = listed["presets"].toArray()[0].toObject();
    ExpectFields(tags, {{"name", "Tags"}, {"origin", "user"}, {"description", ""}});
    EXPECT_EQ(tags["values"].toObject()["cut"], -3);
    ExpectFields(listed["unusable"].toArray()[0].toObject(),
                 {{"file", broken}, {"origin", "system"}, {"line", 2}, {"fault", "unknown-key"}});
}

TEST_F(CommandLineTest, SendsToAnyDeviceForOneSend) {
    MapPort("COM1", m_dir.path() / "com1.bin");
    const QByteArray block = Trovanel({"send", "--dry-run"}).out;
    const fs::path target = m_dir.path() / "to.bin";
    const Outcome send = Trovanel({"send", "--to", "file:" + Path(target)});
    EXPECT_EQ(send.status, 0);
    EXPECT_EQ(send.err, "");
    EXPECT_EQ(ReadFile(target), block.toStdString());
    EXPECT_FALSE(fs::exists(m_dir.path() / "com1.bin")); // the port was not used

    // A URI that is no device is a rejected value; one that is a device, but absent, a failure.
    const Outcome notADevice = Trovanel({"send", "--to", "printer"});
    EXPECT_EQ(notADevice.status, 2);
    EXPECT_TRUE(notADevice.err.startsWith("printer: expected an absolute path"))
        << notADevice.err.toStdString();
    const Outcome absent = Trovanel({"send", "--to", Path(m_dir.path() / "no-such-tty")});
    EXPECT_EQ(absent.status, 1);
    EXPECT_TRUE(absent.err.contains("no such device")) << absent.err.toStdString();
    EXPECT_EQ(Trovanel({"send", "--to", "file:" + Path(target), "--port", "COM2"}).status, 2);
    EXPECT_EQ(ReadFile(target), block.toStdString());
}

// Each device gets a block once; the record of sends says which block it got last.
TEST_F(CommandLineTest, SendIfChangedSendsEachBlockOnceToEachDevice) {
    const QString one = "file:" + Path(m_dir.path() / "one.bin");
    const QString two = "file:" + Path(m_dir.path() / "two.bin");
    MapPort("COM1", m_dir.path() / "one.bin");
    const QByteArray block = Trovanel({"send", "--dry-run"}).out;
    const auto sent = [this](const QStringList& arguments) {
        const Outcome outcome = Trovanel(QStringList{"send", "--json"} + arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err.toStdString();
        return ParseObject(outcome.out);
    };
    const struct {
        QStringList arguments;
        bool sent;
        QString target;
        std::size_t blocksInOne;
    } cases[] = {
        {{"--if-changed", "--check"}, true, one, 0},
        {{"--if-changed"}, true, one, 1},
        {{"--if-changed"}, false, one, 1},
        {{"--if-changed", "--check"}, false, one, 1},
        {{"--check"}, true, one, 1},
        {{"--if-changed", "--to", two}, true, two, 1},
        {{}, true, one, 2},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.arguments.join(' ').toStdString());
        const QJsonObject report = sent(entry.arguments);
        ExpectFields(report, {{"sent", entry.sent},
                              {"target", entry.target},
                              {"bytes", entry.sent ? kCommandBlockSize : 0}});
        EXPECT_EQ(report["reason"].toString().startsWith("this block was sent to this device at "),
                  !entry.sent);
        EXPECT_EQ(ReadFile(m_dir.path() / "one.bin").size(), entry.blocksInOne * block.size());
    }
    EXPECT_EQ(ReadFile(m_dir.path() / "two.bin"), block.toStdString());
    EXPECT_TRUE(Trovanel({"send", "--if-changed", "--check"})
                    .out.startsWith("Not sent: this block was sent to " + one.toUtf8() + " at "));

    // Other settings make another block, which is sent.
    ASSERT_EQ(Trovanel({"set", "gap=4"}).status, 0);
    EXPECT_EQ(Trovanel({"send", "--if-changed", "--check"}),
              (Outcome{0, "Would send 38 bytes to " + one.toUtf8() + ".\n", ""}));

    // A damaged record is said and ignored: the send happens, and the record starts afresh.
    const fs::path record = StateFolder() / "trovanel" / "sent";
    // Two lines: ten digits of time, the block in hex and the URI, two spaces and a line end.
    const auto line = static_cast<std::size_t>(10 + 2 * kCommandBlockSize + one.size() + 3);
    EXPECT_EQ(ReadFile(record).size(), 2 * line);
    WriteFile(record, "not a record\n");
    const Outcome damaged = Trovanel({"send", "--if-changed"});
    EXPECT_EQ(damaged, (Outcome{0, "",
                                "Ignoring the record of sends " + Path(record) +
                                    ": line 1 does not read.\n"}));
    EXPECT_EQ(ReadFile(m_dir.path() / "one.bin").size(), 3 * block.size());
    EXPECT_FALSE(sent({"--if-changed"})["sent"].toBool());
}

TEST_F(CommandLineTest, PresetsApplyAndSendAsSetAndSendDo) {
    ASSERT_EQ(Trovanel({"set", "length=150"}).status, 0);
    ASSERT_EQ(Trovanel({"preset", "save", "wide"}).status, 0);
    fs::remove("Trovanel.ini");
    EXPECT_EQ(Trovanel({"preset", "apply", "--check", "wide"}),
              (Outcome{0, "length: 0 mm, 0 (0.1 inch) -> 150 mm, 59 (0.1 inch)\n", ""}));
    EXPECT_FALSE(fs::exists("Trovanel.ini"));
    for (const bool changed : {true, false}) {
        const QJsonObject report = ParseObject(Trovanel({"preset", "apply", "--json", "wide"}).out);
        EXPECT_EQ(report["changed"], changed);
        EXPECT_EQ(report["after"].toObject()["length_mm"], 150);
    }

    ASSERT_EQ(Trovanel({"set", "length=20"}).status, 0);
    MapPort("COM1", m_dir.path() / "one.bin");
    for (const bool sent : {true, false}) {
        const Outcome send = Trovanel({"send", "--preset", "wide", "--if-changed", "--json"});
        EXPECT_EQ(ParseObject(send.out)["sent"], sent);
    }
    ASSERT_EQ(Trovanel({"preset", "apply", "wide"}).status, 0);
    EXPECT_EQ(ReadFile(m_dir.path() / "one.bin"),
              Trovanel({"send", "--dry-run"}).out.toStdString());
}

TEST_F(CommandLineTest, AFailedSendSaysWhy) {
    m_environment.insert("OUTPORT_COM1", Path(m_dir.path() / "no-such-tty"));
    const Outcome send = Trovanel({"send"});
    EXPECT_EQ(send.status, 1);
    EXPECT_EQ(send.out, "");
    EXPECT_TRUE(send.err.startsWith("COM1 (")) << send.err.toStdString();
    EXPECT_TRUE(send.err.contains("no such device")) << send.err.toStdString();

    const Outcome badPort = Trovanel({"send", "--port", "COM9"});
    EXPECT_EQ(badPort.status, 2);
    EXPECT_TRUE(badPort.err.startsWith("The port is COM1, COM2, LPT1 or LPT2, not 'COM9'.\n"));
}

TEST_F(CommandLineTest, PortsTellWhereEachMappingComesFrom) {
    fs::create_directories(ConfigFolder());
    const fs::path config = ConfigFolder() / "outport.conf";
    WriteFile(config,
              "# the packing station\nLPT1=file:" + (m_dir.path() / "lpt1.bin").string() + "\n");
    MapPort("COM2", m_dir.path() / "com2.bin");

    const Outcome json = Trovanel({"ports", "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    const QJsonObject object = ParseObject(json.out);
    EXPECT_EQ(Keys(object), QSet<QString>({"ports", "devices", "print_queues_problem",
                                           "network_printers_problem"}));
    const QJsonArray ports = object["ports"].toArray();
    ASSERT_EQ(ports.size(), 4);
    const QStringList names{"COM1", "COM2", "LPT1", "LPT2"};
    for (int index = 0; index < 4; ++index) {
        const QJsonObject port = ports[index].toObject();
        EXPECT_EQ(Keys(port), QSet<QString>({"port", "uri", "origin", "present", "usable", "fix",
                                             "printer_state", "printer_state_reasons",
                                             "printer_state_message"}));
        EXPECT_EQ(port["port"], names[index]);
    }
    EXPECT_EQ(ports[0].toObject()["origin"], "the default");
    ExpectFields(ports[1].toObject(), {{"origin", "OUTPORT_COM2"},
                                       {"uri", "file:" + Path(m_dir.path() / "com2.bin")},
                                       {"present", true},
                                       {"usable", true},
                                       {"fix", ""},
                                       {"printer_state", "unknown"},
                                       {"printer_state_reasons", QJsonArray()}});
    ExpectFields(
        ports[2].toObject(),
        {{"origin", Path(config) + " line 2"}, {"present", true}, {"usable", true}, {"fix", ""}});
    // Which devices this machine has is not known here, only their form.
    for (const QJsonValue device : object["devices"].toArray()) {
        if (device.toObject()["kind"] == "cups") {
            continue; // print queues, below
        }
        EXPECT_EQ(
            Keys(device.toObject()),
            QSet<QString>({"node", "uri", "kind", "description", "usable", "fix", "printer_state",
                           "printer_state_reasons", "printer_state_message"}));
    }

    const QString text = QString::fromUtf8(Trovanel({"ports"}).out);
    EXPECT_TRUE(text.contains("  COM2  file:" + Path(m_dir.path() / "com2.bin") +
                              "  (OUTPORT_COM2): ready\n"
                              "        printer: status not reported by this connection\n"))
        << text.toStdString();

    // A line the reader cannot take is said once, is the status of every port the file decides
    // (COM2's variable wins), and no port claims a device.
    WriteFile(config, "COM3=/dev/ttyS2\n");
    const QString reason =
        Path(config) + " line 1: expected COM1=, COM2=, LPT1= or LPT2= and a device\n";
    const Outcome broken = Trovanel({"ports", "--json"});
    EXPECT_EQ(broken.status, 0);
    EXPECT_EQ(broken.err, reason);
    EXPECT_EQ(ParseObject(broken.out)["ports"].toArray()[0].toObject()["uri"], "");
    EXPECT_EQ(QString::fromUtf8(Trovanel({"ports"}).out).count("): " + reason), 3);
}

TEST_F(CommandLineTest, PortsListThePrintQueuesWithTheirStatesOrWhyNot) {
    const QJsonObject object = ParseObject(Trovanel({"ports", "--json"}).out);
    EXPECT_EQ(object["print_queues_problem"], "");
    QJsonObject stopped;
    for (const QJsonValue device : object["devices"].toArray()) {
        if (device.toObject()["uri"] == "cups:stopped") {
            stopped = device.toObject();
        }
    }
    EXPECT_EQ(Keys(stopped),
              QSet<QString>({"node", "uri", "kind", "description", "usable", "fix", "printer_state",
                             "printer_state_reasons", "printer_state_message", "default"}));
    ExpectFields(stopped, {{"node", "stopped"},
                           {"kind", "cups"},
                           {"usable", false},
                           {"default", false},
                           {"fix", "cupsenable stopped"},
                           {"printer_state", "stopped"},
                           {"printer_state_reasons", QJsonArray{"paused"}},
                           {"printer_state_message", "Waiting for a new print head"}});

    const QString text = QString::fromUtf8(Trovanel({"ports"}).out);
    EXPECT_TRUE(text.contains("  labels (cups): Label printer on the bench, the default queue\n"
                              "        cups:labels\n"
                              "        printer: ready\n"))
        << text.toStdString();

    m_environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("127.0.0.1:1"));
    EXPECT_TRUE(QString::fromUtf8(Trovanel({"ports"}).out)
                    .endsWith("  print queues: no print server answers at 127.0.0.1:1\n"
                              "  network printers: avahi-daemon is not running\n"));
    EXPECT_EQ(ParseObject(Trovanel({"ports", "--json"}).out)["print_queues_problem"],
              "no print server answers at 127.0.0.1:1");
}

// A signal ends a send through a print queue by cancelling its job on the server first.
TEST_F(CommandLineTest, SignalCancelsTheQueuedJobBeforeTheProgramEnds) {
    m_environment.insert(QStringLiteral("OUTPORT_TIMEOUT_MS"), QStringLiteral("20000"));
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        QProcess process;
        process.setProgram(QStringLiteral(TROVANEL_PROGRAM));
        process.setArguments({"send", "--to", "cups:slow"});
        process.setWorkingDirectory(Path(m_dir.path()));
        process.setProcessEnvironment(m_environment);
        process.start();
        ASSERT_TRUE(process.waitForStarted());
        // Long enough for the job to reach the backend, which never finishes it.
        QTest::qWait(700);
        kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(3000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 128 + signal);
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
                  "cups:slow: cancelled after 38 of 38 bytes; the job was cancelled\n");
        EXPECT_EQ(PrintScheduler::UnfinishedJobs("slow"), "");
    }
}

TEST_F(CommandLineTest, PortsSetKeepsACheckedUriAndTheRestOfTheFile) {
    fs::create_directories(ConfigFolder());
    const fs::path config = ConfigFolder() / "outport.conf";
    WriteFile(config, "# the packing station\nCOM1=/dev/ttyS0\n");
    const QString capture = "file:" + Path(m_dir.path() / "lpt2.bin");

    Outcome set = Trovanel({"ports", "set", "lpt2", capture});
    EXPECT_EQ(set, (Outcome{0, "", ""}));
    const std::string kept =
        "# the packing station\nCOM1=/dev/ttyS0\nLPT2=" + capture.toStdString() + "\n";
    EXPECT_EQ(ReadFile(config), kept);

    // The port now sends there.
    ASSERT_EQ(Trovanel({"set", "port=LPT2"}).status, 0);
    EXPECT_EQ(Trovanel({"send"}).status, 0);
    EXPECT_EQ(ReadFile(m_dir.path() / "lpt2.bin").size(), 38U);

    for (const QStringList& arguments :
         std::vector<QStringList>{{"ports", "set", "COM1", "printer"},
                                  {"ports", "set", "COM5", capture},
                                  {"ports", "set", "COM1"},
                                  {"ports", "add", "COM1", capture},
                                  {"ports", "set", "COM1", "ipp://ann:secret@host/printers/a"},
                                  {"send", "--to", "socket://ann:secret@host"}}) {
        set = Trovanel(arguments);
        EXPECT_EQ(set.status, 2) << arguments.join(' ').toStdString();
        EXPECT_NE(set.err, "");
        EXPECT_FALSE(set.err.contains("secret")) << set.err.toStdString();
        EXPECT_EQ(ReadFile(config), kept);
    }

    // A folder or an absent device is kept with a warning; an empty URI gives the port its
    // default back.
    const QString folder = Path(m_dir.path());
    EXPECT_EQ(
        Trovanel({"ports", "set", "COM2", folder}),
        (Outcome{0, "",
                 "Kept, but " + folder + " cannot be used now: not a device, FIFO or file\n"}));
    const QString absent = Path(m_dir.path() / "ttyUSB9");
    set = Trovanel({"ports", "set", "COM2", absent});
    EXPECT_EQ(set,
              (Outcome{0, "", "Kept, but " + absent + " cannot be used now: not connected\n"}));
    set = Trovanel({"ports", "set", "COM1", ""});
    EXPECT_EQ(set.status, 0);
    EXPECT_EQ(ReadFile(config), "# the packing station\nLPT2=" + capture.toStdString() +
                                    "\nCOM2=" + absent.toStdString() + "\n");
}

TEST_F(CommandLineTest, HelpVersionAndUsageMistakes) {
    const Outcome version = Trovanel({"--version"});
    EXPECT_EQ(version, (Outcome{0, "trovanel " TROVANEL_VERSION "\n", ""}));

    const Outcome help = Trovanel({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: trovanel [options] COMMAND")) << help.out.toStdString();
    for (const char* command : {"show", "set", "send", "ports"}) {
        EXPECT_TRUE(help.out.contains(QByteArray("\n  ") + command + ' ')) << command;
        const Outcome commandHelp = Trovanel({command, "--help"});
        EXPECT_EQ(commandHelp.status, 0);
        EXPECT_TRUE(commandHelp.out.startsWith(QByteArray("Usage: trovanel ") + command))
            << commandHelp.out.toStdString();
    }

    for (const QStringList& arguments :
         std::vector<QStringList>{{"print"},
                                  {"--bogus"},
                                  {"show", "--bogus"},
                                  {"show", "x"},
                                  {"set", "--diff", "--json", "gap=3"},
                                  {"send", "--dry-run", "--json"},
                                  {"send", "--dry-run", "--if-changed"}}) {
        const Outcome mistake = Trovanel(arguments);
        EXPECT_EQ(mistake.status, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(mistake.out, "");
        EXPECT_TRUE(mistake.err.endsWith(" --help'.\n")) << mistake.err.toStdString();
    }
}

// Help, messages and text output follow the user's language; setting words, the port library's
// reasons and the JSON of show and ports stay as they are, byte for byte.
TEST_F(CommandLineTest, SpeaksTheUsersLanguageExceptInJson) {
    MapPort("COM1", m_dir.path() / "capture.bin");
    const Outcome showJson = Trovanel({"show", "--json"});
    const Outcome portsJson = Trovanel({"ports", "--json"});
    fs::create_directories(m_dir.path() / "xdg/trovanel/presets");
    WriteFile(m_dir.path() / "xdg/trovanel/presets/x.preset", "name=X\nlength=4\n");
    const Outcome presetsJson = Trovanel({"preset", "list", "--json"});
    const struct {
        const char* locale;
        std::vector<const char*> help; // the program's help, then show, set, send, ports, preset
        const char* rejection;
        const char* show;
    } cases[] = {
        {"C.UTF-8",
         {"Usage: trovanel [options] COMMAND", "Show the saved settings", "Change the settings",
          "Build the command block", "Show what each port maps to", "Label-stock presets"},
         "The Label Length value is out of range. The limit is 0 ~ 1103 mm.\n",
         "unit: mm\nlength: 0 mm, 0 (0.1 inch)\n"},
        {"de_DE.UTF-8",
         {"Aufruf: trovanel [Optionen] BEFEHL", "Zeigt die gespeicherten Einstellungen",
          "Ändert die Einstellungen", "Erzeugt den Befehlsblock", "Zeigt, welches Gerät",
          "Vorlagen für Etikettenmaterial"},
         "Der Wert für die Etikettenlänge liegt außerhalb des zulässigen Bereichs. Zulässig sind "
         "0 bis 1103 mm.\n",
         "Einheit: mm\nLänge: 0 mm, 0 (0,1 Zoll)\n"},
        {"fr_FR.UTF-8",
         {"Utilisation : trovanel [options] COMMANDE", "Affiche les réglages enregistrés",
          "Modifie les réglages", "Construit le bloc de commandes", "Affiche le périphérique",
          "Préréglages de supports"},
         "La longueur d'étiquette est hors limites. Les valeurs admises vont de 0 à 1103 mm.\n",
         "unité : mm\nlongueur : 0 mm, 0 (0,1 po)\n"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.locale);
        Speak(entry.locale);
        const std::vector<QStringList> helps{{"--help"},          {"show", "--help"},
                                             {"set", "--help"},   {"send", "--help"},
                                             {"ports", "--help"}, {"preset", "--help"}};
        for (std::size_t i = 0; i < helps.size(); ++i) {
            const Outcome help = Trovanel(helps[i]);
            EXPECT_EQ(help.status, 0);
            EXPECT_TRUE(QString::fromUtf8(help.out).contains(QString::fromUtf8(entry.help[i])))
                << help.out.toStdString();
        }
        EXPECT_EQ(Trovanel({"set", "length=9999", "unit=mm"}), (Outcome{2, "", entry.rejection}));
        EXPECT_TRUE(QString::fromUtf8(Trovanel({"show"}).out).startsWith(entry.show));
        EXPECT_EQ(Trovanel({"show", "--json"}), showJson);
        EXPECT_EQ(Trovanel({"ports", "--json"}), portsJson);
        EXPECT_EQ(Trovanel({"preset", "list", "--json"}), presetsJson);
        // The port library's reason is its own, in English.
        EXPECT_TRUE(Trovanel({"send", "--to", "/dev/no-such-printer"})
                        .err.contains("/dev/no-such-printer: no such device"));
    }
}

} // namespace
