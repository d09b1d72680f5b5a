#pragma once
// Installer mode of the program: shows only the installer window and ends
// with it. argv[0] tells which directory is installed (see setup/StartName.h).
namespace zorel::app {

int runInstaller(int argc, char** argv);

} // namespace zorel::app
