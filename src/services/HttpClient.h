#pragma once

#include "HttpRequest.h"
#include "HttpResponse.h"

#include <QtGlobal>

#include <functional>

// Blocking HTTP/1.1 over libcurl, meant for worker threads. Each call has a handle of its own,
// so any number of threads may call at once. Never throws: transport failures come back in
// HttpResponse::failure. Cookies are never kept.
namespace HttpClient {

HttpResponse Perform(const HttpRequest& request);

// The bytes of the request's body sent so far and its whole size (0 while curl does not know it
// yet), called on the calling thread whenever the sent count moves.
using UploadProgress = std::function<void(qint64 sent, qint64 total)>;
// As Perform, reporting the upload's progress (a photo post's progress bar).
HttpResponse Perform(const HttpRequest& request, const UploadProgress& progress);

}  // namespace HttpClient
