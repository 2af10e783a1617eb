#pragma once
// Messages a window shows in a label of its own (the bracketing window's status bar, the
// planners' problem lines), spoken by a screen reader when they appear.
//
// Orca 43 on Qt 6.4 says nothing when a label's text changes, nor for an alert event or a
// changed name (Qt's announcement call arrives only in Qt 6.8). It does speak an object of the
// notification role that is shown: such a label is given that role, and a new message tells
// the accessibility bus that it was shown. The window looks and behaves as before; without a
// screen reader nobody listens.

class QAccessibleEvent;
class QLabel;
class QString;

namespace kestrova::platform {

// Gives the label the notification role; its accessible name stays its text. Called once,
// before the window is shown.
void makeSpokenMessageLabel(QLabel* label);

// Tells screen readers that the label shows a new message, its current text. Nothing on the
// screen changes.
void announceMessage(QLabel* label);

// Tells screen readers of a message that the window shows elsewhere (the scene planner's
// diffraction flag in its result field), through the label while the label itself is empty:
// its notification then speaks this text. The label's own text, when it has one, goes first;
// the next announceMessage(label) forgets this text.
void announceMessage(QLabel* label, const QString& shownElsewhere);

// Where announcements go: by default to QAccessible::updateAccessibility, that is to the
// accessibility bus. Window tests run on the offscreen platform, where no bridge is active and
// Qt drops every accessibility event; they take the events here. Returns the sink before.
using AnnouncementSink = void (*)(QAccessibleEvent* event);
AnnouncementSink setAnnouncementSink(AnnouncementSink sink);

} // namespace kestrova::platform
