#pragma once

#include "SignInPages.h"

// The sign-in window as a process of its own ("tilevista --sign-in-window SERVICE", started by
// the running instance): the browser engine and its helper processes live only as long as the
// window, and the instance never waits on them. Each account added is told on standard output as
// a line "added ID". Runs until the window closes; the application object must exist.
int RunSignInWindow(SignInService service);
