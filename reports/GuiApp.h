#pragma once
// The report engine and the plan drawing lay out text with Qt's GUI classes,
// which need a QGuiApplication. The window program has its QApplication;
// zorel-cli and the tests call ensureGuiApplication() before laying out.
namespace zorel::reports {

// Creates a QGuiApplication when the process has no Qt application yet. With
// neither DISPLAY nor WAYLAND_DISPLAY set and QT_QPA_PLATFORM unset, the
// "offscreen" platform is chosen. The application lives until the process
// ends.
void ensureGuiApplication();

} // namespace zorel::reports
