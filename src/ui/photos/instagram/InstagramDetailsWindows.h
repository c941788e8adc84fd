#pragma once

#include "WindowRoutes.h"

class TFormInstagramDetails;

// The details window of the request: the host's open window on the same media id, brought to the
// front and turned to the asked page, or a new one, placed by the host's cascade on the monitor
// under the mouse, shown on top and started. A window on a user name alone is always new.
TFormInstagramDetails* OpenInstagramDetailsWindow(TDM& dm, InstagramDetailsHost& host,
                                                  const InstagramDetailsRequest& request);
