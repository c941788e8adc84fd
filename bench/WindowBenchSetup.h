#pragma once

class QTemporaryDir;

// What every window benchmark sets up before its application exists: a throw-away profile in
// the folder (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR), the services and the product's
// server on a closed loopback port so that nothing reaches the internet, the browser engine as it
// runs here, and, unless QT_QPA_PLATFORM is set, an offscreen screen of 1366x768.
void SetUpWindowBench(const QTemporaryDir& profile);
