#include "ofGtkSaveDialog.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <gtk/gtk.h>

#include <mutex>

#include "ofLog.h"

namespace {
const guint kCancelPollMilliseconds = 50;

struct CancelWatch {
    GtkDialog* dialog = nullptr;
    const std::function<bool()>* shouldCancel = nullptr;
    bool fired = false;
};

gboolean pollCancel(gpointer data) {
    auto* watch = static_cast<CancelWatch*>(data);
    if (!(*watch->shouldCancel)()) {
        return G_SOURCE_CONTINUE;
    }
    watch->fired = true;
    gtk_dialog_response(watch->dialog, GTK_RESPONSE_CANCEL);
    return G_SOURCE_REMOVE;
}

// Lets GTK unmap the destroyed dialog before the program's own window takes over again.
void flushGtkEvents() {
    while (gtk_events_pending()) {
        gtk_main_iteration();
    }
}

void focusProgramWindow() {
    if (GLFWwindow* window = glfwGetCurrentContext()) {
        glfwFocusWindow(window);
    }
}

std::string takeGString(gchar* text) {
    std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}
}  // namespace

ofFileDialogResult ofGtkSaveDialog(const std::string& defaultName, const std::string& title,
                                   const std::function<bool()>& shouldCancel) {
    ofFileDialogResult result;
    // GTK would otherwise adopt the user's locale for the whole process, and numbers written
    // afterwards (CSV files, settings) could get a decimal comma. It may only be said before
    // GTK's first initialisation, which the first dialog does.
    static std::once_flag localeKept;
    std::call_once(localeKept, gtk_disable_setlocale);
    if (!gtk_init_check(nullptr, nullptr)) {
        ofLogError("ofSystemSaveDialog") << "GTK could not be initialised, no dialog shown";
        return result;
    }

    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                    GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_current_name(chooser, defaultName.c_str());

    CancelWatch watch{GTK_DIALOG(dialog), &shouldCancel, false};
    guint source = 0;
    if (shouldCancel) {
        source = g_timeout_add(kCancelPollMilliseconds, pollCancel, &watch);
    }

    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        result.filePath = takeGString(gtk_file_chooser_get_filename(chooser));
        result.fileName = takeGString(g_path_get_basename(result.filePath.c_str()));
        result.bSuccess = !result.filePath.empty();
        if (!result.bSuccess) {
            result.fileName.clear();
        }
    }

    if (source != 0 && !watch.fired) {
        g_source_remove(source);
    }
    gtk_widget_destroy(dialog);
    flushGtkEvents();
    focusProgramWindow();
    return result;
}
