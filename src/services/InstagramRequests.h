#pragma once

#include "InstagramWorkers.h"
#include "ServiceRequests.h"

// The Instagram workers one owner has started and that still run.
using InstagramRequests = ServiceRequests;
