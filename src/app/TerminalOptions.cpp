#include "app/TerminalOptions.h"

#include "lang/core/ErrorMessages.h"
#include "lang/core/OwnTexts.h"
#include "lang/core/StreamErrorText.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

// The answer is only given when all of it reached its reader: a full disk or a closed output
// shows at the flush or the close, and the status says so.
int finishAnswer() {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    int error = flushed ? 0 : errno;
    if (std::fclose(stdout) != 0 && error == 0 && errno != EBADF)
        error = errno;
    if (flushed && error == 0)
        return 0;
    const std::string message = std::string(kestrova::lang::kCannotWriteOutputMessage) +
                                kestrova::lang::streamErrorText(error != 0 ? error : EIO) + '\n';
    std::fputs(message.c_str(), stderr);
    return kWriteErrorStatus;
}

} // namespace

std::optional<int> answerTerminalOptions(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs("Usage: kestrova [--help] [--version]\n"
                       "Kestrova: depth-of-field and exposure bracketing calculator for "
                       "photographers,\nin German and English. It opens its main window; "
                       "the calculators without a\nwindow are in kestrova-calc "
                       "(kestrova-calc --help).\n\n"
                       "  --help     shows this help and ends\n"
                       "  --version  shows the version and ends\n\n"
                       "Exit status: 0 on success; 1 when no window can be opened (no "
                       "display);\n3 when standard output could not be written.\n",
                       stdout);
            return finishAnswer();
        }
        if (argument == "--version") {
            std::fputs("kestrova " KESTROVA_VERSION "\n", stdout);
            return finishAnswer();
        }
    }
    return std::nullopt;
}

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    int line;
    QString text;
};

QtMessageHandler g_previousHandler = nullptr;
QList<HeldMessage>* g_heldMessages = nullptr;

// What the environment named for the window system, for the one-line message.
std::string displayDetails() {
    std::string details;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0')
            continue;
        details.append(details.empty() ? " (" : ", ").append(name).append("=");
        // The environment's text, shown on a terminal: its controls made harmless.
        details.append(kestrova::lang::harmlessPrefix(value));
    }
    return details.empty() ? " (DISPLAY is unset)" : details + ")";
}

void holdOrExplain(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt found no window system to talk to and is about to abort with its advice to
        // reinstall: the program says what is missing instead, and ends as a failure.
        const std::string message =
            std::string(kestrova::lang::kNoDisplayMessage) + displayDetails() + '\n';
        std::fputs(message.c_str(), stderr);
        std::fflush(stderr);
        ::_exit(kNoDisplayStatus);
    }
    g_heldMessages->append(
        {type, QByteArray(context.category ? context.category : ""), context.line, text});
}

} // namespace

WindowSystemStart::WindowSystemStart() {
    g_heldMessages = new QList<HeldMessage>;
    g_previousHandler = qInstallMessageHandler(holdOrExplain);
}

WindowSystemStart::~WindowSystemStart() {
    qInstallMessageHandler(g_previousHandler);
    // The window system came up: what Qt said on the way goes out as it would have.
    for (const HeldMessage& held : *g_heldMessages) {
        const QMessageLogContext context(nullptr, held.line, nullptr, held.category.constData());
        if (g_previousHandler)
            g_previousHandler(held.type, context, held.text);
        else
            qt_message_output(held.type, context, held.text);
    }
    delete g_heldMessages;
    g_heldMessages = nullptr;
}
