#pragma once

#include "HttpRequest.h"
#include "HttpResponse.h"
#include "InstagramRecords.h"
#include "JsonValues.h"
#include "ServiceAnswers.h"

#include <QString>

#include <atomic>

// The requests of the Instagram client. Each blocks (worker threads only), reaches the service
// through InstagramAddress() and never throws; a request given a stop flag ends as soon as the
// flag is set. Tokens go into the addresses the service requires and nowhere else.

// InstagramAddress() + "v1/" + endpoint + "?" + (parameters + "&" when there are any) +
// "access_token=" + token; endpoint and parameters as given, not encoded again.
QString InstagramEndpointAddress(const QString& endpoint, const QString& parameters,
                                 const QString& token);

// One answer: its envelope decoded (OtherError when there is no answer or no "meta").
struct InstagramAnswer {
    bool success = false;
    int httpStatus = 0;  // 0 when the transfer failed
    int metaCode = 0;    // 0 when the answer has no "meta"
    InstagramStatus status = InstagramStatus::OtherError;
    JsonTree tree;
};

// The answer to a request (its error body for an error status), its envelope decoded; success
// when the HTTP status and meta.code are both 200.
InstagramAnswer InstagramAnswerOf(const HttpResponse& response);

// The authenticated GET (as the tag search uses it): read time-out 20 s, no user agent.
InstagramAnswer InstagramGet(const QString& endpoint, const QString& parameters,
                             const QString& token, const RequestBound& bound = {});

// Exchanges the authorization code of a login for a token: the form lines client_id,
// client_secret, grant_type, redirect_uri and code, in that order, posted to oauth/access_token.
// Success when the HTTP status is 200; the tree then holds "access_token" and "user".
InstagramAnswer ExchangeInstagramCode(const QString& clientId, const QString& clientSecret,
                                      const QString& redirectAddress, const QString& code,
                                      const QString& userAgent, const RequestBound& bound = {});

// A follow list as far as it came: the users of every page that answered, each once, and the
// status of the request that ended the paging (Ok when the last page had no next address).
struct InstagramFollowList {
    TInstagramUsersAndPhotos users;
    InstagramStatus status = InstagramStatus::Ok;
};

// Pages through "users/self/follows" or "users/self/followed-by": the first page by the endpoint,
// every later one by the previous answer's pagination.next_url, unchanged, until it is empty or
// a page fails.
InstagramFollowList FetchInstagramFollowList(const QString& endpoint, const QString& token,
                                             const QString& userAgent,
                                             const std::atomic<bool>* stop = nullptr);

// What a follow or unfollow came to.
struct InstagramFollowResult {
    InstagramStatus status = InstagramStatus::OtherError;
    bool following = false;  // the state the account is in now
    bool changed = false;    // it differs from the one asked for
};

// The state after asking to follow (or unfollow) and getting status and data.outgoing_status: a
// failure leaves the state as it was before; "none" means not following, anything else
// following (a private account's "requested" included).
InstagramFollowResult ResolveInstagramFollow(bool follow, InstagramStatus status,
                                             const QString& outgoingStatus);

// Posts the action "follow" or "unfollow" for the target user as a multipart form.
InstagramFollowResult SetInstagramFollow(const QString& token, const QString& targetId, bool follow,
                                         const QString& userAgent,
                                         const std::atomic<bool>* stop = nullptr);

// Likes (a multipart POST with the token) or unlikes (DELETE) a media item. True when the service
// took it: a 200 answer, for a like one whose envelope says OK.
bool LikeInstagramMedia(const QString& token, const QString& mediaId, bool like,
                        const QString& userAgent, const std::atomic<bool>* stop = nullptr);

// Posts a comment (a multipart form of the token and the text), or with remove set sends the
// DELETE of the comments address. Ok when the HTTP status and meta.code are both 200; otherwise
// what the answer's envelope says (OtherError without one), so that the user can be told why.
InstagramStatus CommentOnInstagramMedia(const QString& token, const QString& mediaId,
                                        const QString& text, bool remove, const QString& userAgent,
                                        const std::atomic<bool>* stop = nullptr);
