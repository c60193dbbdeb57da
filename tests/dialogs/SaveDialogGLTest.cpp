#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <string>

#include "ofExitSignals.h"
#include "ofSystemUtils.h"

namespace {

// The file chooser among GTK's toplevels, once it is shown.
GtkFileChooser* findOpenChooser() {
    GList* toplevels = gtk_window_list_toplevels();
    GtkFileChooser* found = nullptr;
    for (GList* item = toplevels; item != nullptr; item = item->next) {
        if (GTK_IS_FILE_CHOOSER(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
            found = GTK_FILE_CHOOSER(item->data);
        }
    }
    g_list_free(toplevels);
    return found;
}

class SaveDialogGl : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("GSETTINGS_BACKEND", "memory", 0);
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display (Xvfb)";
    }
    void TearDown() override { ofSetSaveDialogCancelCheck(nullptr); }
};

TEST_F(SaveDialogGl, ShowingTheDialogKeepsTheProcessLocale) {
    setenv("LC_ALL", "C.UTF-8", 1);
    ofSetSaveDialogCancelCheck([] { return true; });

    ofSystemSaveDialog("graph.csv", "Choose save directory");

    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

// GTK takes its set-up once per process; a second dialog must not repeat what may only come
// before it ("gtk_disable_setlocale() must be called before gtk_init()").
TEST_F(SaveDialogGl, TwoDialogsInOneProcessWriteNothingToStandardError) {
    ofSetSaveDialogCancelCheck([] { return findOpenChooser() != nullptr; });

    testing::internal::CaptureStderr();
    const bool firstChosen = ofSystemSaveDialog("first.csv", "Choose save directory").bSuccess;
    const bool secondChosen = ofSystemSaveDialog("second.csv", "Choose save directory").bSuccess;
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_FALSE(firstChosen);
    EXPECT_FALSE(secondChosen);
    EXPECT_EQ(err, "");
}

TEST_F(SaveDialogGl, QuitRequestCancelsTheOpenDialog) {
    int polls = 0;
    ofSetSaveDialogCancelCheck([&] { return ++polls >= 3; });

    const ofFileDialogResult result = ofSystemSaveDialog("graph.csv", "Choose save directory");

    EXPECT_EQ(polls, 3);
    EXPECT_FALSE(result.bSuccess);
    EXPECT_EQ(result.getPath(), "");
    EXPECT_EQ(result.getName(), "");
}

// The signal comes from inside the dialog's own event loop once the chooser is on screen, so it
// is known to arrive while the dialog is open. Past a deadline the signal comes anyway, and a
// dialog still open long after it is closed here: either fails the test instead of hanging it.
struct InterruptWhenOpen {
    std::chrono::steady_clock::time_point deadline;
    bool sawChooser = false;
    bool signalled = false;
    bool closedByTest = false;
    guint source = 0;

    static gboolean poll(gpointer data) {
        auto* self = static_cast<InterruptWhenOpen*>(data);
        GtkFileChooser* chooser = findOpenChooser();
        const bool late = std::chrono::steady_clock::now() >= self->deadline;
        if (!self->signalled) {
            self->sawChooser = chooser != nullptr;
            if (!self->sawChooser && !late) {
                return G_SOURCE_CONTINUE;
            }
            self->signalled = true;
            self->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            kill(getpid(), SIGINT);
            return G_SOURCE_CONTINUE;
        }
        if (chooser != nullptr && late) {
            self->closedByTest = true;
            gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        }
        return G_SOURCE_CONTINUE;
    }
};

// Each test runs in its own process, so the signal taken here reaches no other test.
TEST_F(SaveDialogGl, SignalWhileOpenCancelsTheDialog) {
    ofInstallExitSignalHandlers();
    InterruptWhenOpen interrupter{std::chrono::steady_clock::now() + std::chrono::seconds(20)};
    interrupter.source = g_timeout_add(20, InterruptWhenOpen::poll, &interrupter);

    const ofFileDialogResult result = ofSystemSaveDialog("graph.csv", "Choose save directory");
    g_source_remove(interrupter.source);

    EXPECT_TRUE(interrupter.sawChooser);
    EXPECT_FALSE(interrupter.closedByTest);
    EXPECT_EQ(ofGetExitSignal(), SIGINT);
    EXPECT_FALSE(result.bSuccess);
    EXPECT_EQ(result.getPath(), "");
}

TEST_F(SaveDialogGl, ShowsTitleAndProposedNameAndReturnsTheChosenFile) {
    const std::string folder = g_get_tmp_dir();
    std::string title;
    std::string proposed;
    // The chooser loads folders and checks the chosen name asynchronously: choose the folder
    // first, then answer once it is current, and again at later polls until the dialog closes.
    ofSetSaveDialogCancelCheck([&] {
        GtkFileChooser* chooser = findOpenChooser();
        if (chooser == nullptr) {
            return false;
        }
        if (title.empty()) {
            title = gtk_window_get_title(GTK_WINDOW(chooser));
            gchar* name = gtk_file_chooser_get_current_name(chooser);
            proposed = name;
            g_free(name);
            gtk_file_chooser_set_current_folder(chooser, folder.c_str());
            gtk_file_chooser_set_current_name(chooser, "chosen name [1].csv");
            return false;
        }
        gchar* current = gtk_file_chooser_get_current_folder(chooser);
        const bool folderShown = current != nullptr && folder == current;
        g_free(current);
        if (folderShown) {
            gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
        }
        return false;
    });

    const ofFileDialogResult result =
        ofSystemSaveDialog("Sound Volume-2019-05-17-14-03-27-045.csv", "Choose save directory");

    EXPECT_EQ(title, "Choose save directory");
    EXPECT_EQ(proposed, "Sound Volume-2019-05-17-14-03-27-045.csv");
    EXPECT_TRUE(result.bSuccess);
    EXPECT_EQ(result.getName(), "chosen name [1].csv");
    EXPECT_EQ(result.getPath(), folder + "/chosen name [1].csv");
}

TEST_F(SaveDialogGl, ReplacedHandlerTakesOverUntilRestored) {
    std::string seenName, seenMessage;
    ofSetSaveDialogHandler([&](const std::string& name, const std::string& message) {
        seenName = name;
        seenMessage = message;
        return ofFileDialogResult{true, "/tmp/out.csv", "out.csv"};
    });
    const ofFileDialogResult result = ofSystemSaveDialog("a.csv", "msg");
    ofSetSaveDialogHandler(nullptr);

    EXPECT_EQ(seenName, "a.csv");
    EXPECT_EQ(seenMessage, "msg");
    EXPECT_EQ(result.getPath(), "/tmp/out.csv");

    int polls = 0;
    ofSetSaveDialogCancelCheck([&] { return ++polls >= 1; });
    EXPECT_FALSE(ofSystemSaveDialog("a.csv", "msg").bSuccess);
    EXPECT_EQ(polls, 1) << "the GTK dialog is back once the handler is cleared";
}

}  // namespace
