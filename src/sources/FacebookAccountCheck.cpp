/*
 * Applies a finished friends request to its account on the main thread and tells whether the
 * account should be warned about.
 */
#include "FacebookAccountCheck.h"

bool CheckFacebookAccount(TFacebookAccount& account, const FacebookFriendsResult& result,
                          DataModuleAccess& dm) {
    // The refresh ends before anything else, so a failed request still frees the account.
    account.refreshing = false;
    if (result.failed) return false;
    account.friends_received = result.account.friends_received;
    account.no_answer = result.account.no_answer;
    // The friends are replaced only by a good, non-empty answer; an empty list keeps the friends
    // already known.
    if (result.answer.ok && !result.friends.isEmpty()) {
        account.friends = result.friends;
        for (const TFacebookFriend& person : result.friends)
            if (!person.pic_square.isEmpty())
                dm.QueueImageDownload(person.pic_square, dm.Folders().facebookImages, true);
    }
    // Both flags are false when Facebook refused the request, and also when the answer's data
    // member was missing or not an array.
    return !account.friends_received && !account.no_answer;
}
