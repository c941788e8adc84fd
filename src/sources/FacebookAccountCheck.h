#pragma once

#include "DataModuleAccess.h"
#include "FacebookFriendsRequest.h"

// Takes what the friends request of the account found, on the main thread: the two result flags;
// the friends, when the answer was good and listed any (each friend's square picture queued for
// the Facebook images folder unless cached there); the account's refresh ends. True when the
// account has a problem to warn about: Facebook answered with its error (neither flag set).
// A request that failed unexpectedly only ends the refresh.
bool CheckFacebookAccount(TFacebookAccount& account, const FacebookFriendsResult& result,
                          DataModuleAccess& dm);
