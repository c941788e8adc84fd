#pragma once

#include "HttpRequest.h"
#include "HttpResponse.h"

// Blocking HTTP/1.1 over libcurl, meant for worker threads. Each call has a handle of its own,
// so any number of threads may call at once. Never throws: transport failures come back in
// HttpResponse::failure. Cookies are never kept.
namespace HttpClient {

HttpResponse Perform(const HttpRequest& request);

}  // namespace HttpClient
