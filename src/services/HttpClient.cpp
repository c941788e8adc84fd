#include "HttpClient.h"

#include "FormEncoding.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace HttpClient {

namespace {

constexpr long MaximumRedirects = 15;

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;
using MimeForm = std::unique_ptr<curl_mime, decltype(&curl_mime_free)>;
using Clock = std::chrono::steady_clock;

// curl_global_init is not safe to race with itself or with handles being made; a function-local
// static runs it exactly once, whichever thread comes first.
bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// What the callbacks of one transfer fill or read.
struct Transfer {
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
    const std::atomic<bool>* stopFlag = nullptr;
    QByteArray extraCaFile;
    // Bytes moved either way so far, counted across the requests of a redirect chain, whose
    // counts each start from 0.
    curl_off_t moved = 0;
    curl_off_t lastReceived = 0;
    curl_off_t lastSent = 0;
    // The read time-out: the longest time without a byte moving either way.
    std::chrono::milliseconds idleLimit{};
    Clock::time_point lastActivity;
    bool idleTooLong = false;
    // The low-speed limit: at least leastPerWindow bytes in each window; none when the window
    // is 0.
    std::chrono::milliseconds speedWindow{};
    curl_off_t leastPerWindow = 0;
    Clock::time_point windowStart;
    curl_off_t movedAtWindowStart = 0;
    bool tooSlow = false;
    qint64 sizeLimit = AnswerSizeLimitBytes;
    bool tooLarge = false;
    const UploadProgress* uploadProgress = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const qsizetype length = qsizetype(size * count);
    if (transfer->body.size() + length > transfer->sizeLimit) {
        transfer->tooLarge = true;
        // What was read goes now, not when the caller is done with the failed request.
        transfer->body = QByteArray();
        return 0;  // anything but the length given ends the transfer
    }
    transfer->body.append(data, length);
    return size * count;
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->lastActivity = Clock::now();
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    // Every answer, a redirect or "100 Continue" included, starts with its status line: keep only
    // the headers of the last one.
    if (line.startsWith("HTTP/")) {
        transfer->headers.clear();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        transfer->headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return size * count;
}

curl_off_t Advance(curl_off_t now, curl_off_t& last) {
    const curl_off_t step = now >= last ? now - last : now;  // a new request counts from 0
    last = now;
    return step;
}

// Called on every step of the transfer and at least once a second while nothing moves. Both
// limits are checked here rather than by curl: its low-speed limit counts whole seconds only,
// and it averages over several of them, so a server that falls silent after sending something
// would outlast the read time-out by that much.
int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t toSend, curl_off_t sent) {
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->stopFlag && transfer->stopFlag->load()) return 1;
    if (transfer->uploadProgress && *transfer->uploadProgress && sent != transfer->lastSent)
        (*transfer->uploadProgress)(qint64(sent), qint64(toSend));
    const Clock::time_point now = Clock::now();
    const curl_off_t step =
        Advance(received, transfer->lastReceived) + Advance(sent, transfer->lastSent);
    if (step > 0) {
        transfer->moved += step;
        transfer->lastActivity = now;
    } else if (now - transfer->lastActivity > transfer->idleLimit) {
        transfer->idleTooLong = true;
        return 1;
    }
    if (transfer->speedWindow.count() > 0 && now - transfer->windowStart >= transfer->speedWindow) {
        if (transfer->moved - transfer->movedAtWindowStart < transfer->leastPerWindow) {
            transfer->tooSlow = true;
            return 1;
        }
        transfer->windowStart = now;
        transfer->movedAtWindowStart = transfer->moved;
    }
    return 0;
}

// Adds the extra authority to the store that already holds the system's, rather than replacing
// it as CURLOPT_CAINFO would.
CURLcode OnTlsContext(CURL*, void* tlsContext, void* user) {
    const QByteArray& file = static_cast<Transfer*>(user)->extraCaFile;
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(tlsContext));
    return X509_STORE_load_file(store, file.constData()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

HttpFailure FailureOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpFailure::TimedOut;
        case CURLE_ABORTED_BY_CALLBACK:
            return HttpFailure::Cancelled;
        case CURLE_COULDNT_CONNECT:
            return HttpFailure::ConnectFailed;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpFailure::HostNotFound;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return HttpFailure::TlsFailure;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpFailure::BadAddress;
        default:
            return HttpFailure::Other;
    }
}

HttpResponse Failed(HttpFailure failure, const QString& text) {
    HttpResponse response;
    response.failure = failure;
    response.errorText = text;
    return response;
}

// Sets what a POST or DELETE sends and returns the Content-Type header line it needs, if any.
QByteArray SetContent(CURL* curl, const HttpContent& content, MimeForm& mime) {
    if (const auto* raw = std::get_if<HttpRawBody>(&content)) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(raw->bytes.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, raw->bytes.constData());
        return raw->contentType.isEmpty() ? QByteArray()
                                          : "Content-Type: " + raw->contentType.toUtf8();
    }
    if (const auto* form = std::get_if<HttpForm>(&content)) {
        const QByteArray body = FormUrlEncoded(*form);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.constData());
        return "Content-Type: application/x-www-form-urlencoded";
    }
    if (const auto* parts = std::get_if<HttpMultipart>(&content)) {
        mime.reset(curl_mime_init(curl));
        for (const HttpPart& part : *parts) {
            curl_mimepart* added = curl_mime_addpart(mime.get());
            curl_mime_name(added, part.name.toUtf8().constData());
            curl_mime_data(added, part.value.constData(), size_t(part.value.size()));
            if (!part.fileName.isEmpty())
                curl_mime_filename(added, part.fileName.toUtf8().constData());
            if (!part.contentType.isEmpty())
                curl_mime_type(added, part.contentType.toUtf8().constData());
        }
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
        return {};
    }
    // Without any content a POST would read its body from standard input.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(0));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
    return {};
}

HeaderList CurlListOf(const QList<QByteArray>& lines) {
    HeaderList list(nullptr, &curl_slist_free_all);
    for (const QByteArray& line : lines) {
        if (curl_slist* head = curl_slist_append(list.get(), line.constData())) {
            list.release();
            list.reset(head);
        }
    }
    return list;
}

// Address, protocols, redirects, time-outs, TLS and credentials.
void SetConnectionOptions(CURL* curl, const HttpRequest& request, Transfer& transfer) {
    // Tolerant parsing percent-encodes what callers leave raw (spaces, non-ASCII) and keeps
    // existing escapes as they are.
    const QByteArray address = QUrl(request.address, QUrl::TolerantMode).toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // Time-outs on worker threads must not use signals.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MaximumRedirects);

    transfer.idleLimit = std::chrono::milliseconds(request.readTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.readTimeoutMs));
    // 0, NoTotalTimeout, is none for curl too.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(std::max(request.totalTimeoutMs, 0)));
    // curl refuses an answer whose Content-Length is larger before reading any of its body;
    // OnBody ends one that grows larger without saying so.
    transfer.sizeLimit = request.sizeLimitBytes;
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.sizeLimitBytes));
    if (request.lowSpeedBytesPerSecond > 0 && request.lowSpeedWindowMs > 0) {
        transfer.speedWindow = std::chrono::milliseconds(request.lowSpeedWindowMs);
        transfer.leastPerWindow =
            curl_off_t(request.lowSpeedBytesPerSecond) * request.lowSpeedWindowMs / 1000;
    }

    // The highest TLS version both sides support; the certificate and host name are checked.
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_DEFAULT));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    transfer.extraCaFile = request.extraCaFile.isEmpty() ? qgetenv("TILEVISTA_EXTRA_CA_FILE")
                                                         : QFile::encodeName(request.extraCaFile);
    if (!transfer.extraCaFile.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &OnTlsContext);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &transfer);
    }

    if (!request.userName.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl_easy_setopt(curl, CURLOPT_USERNAME, request.userName.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.toUtf8().constData());
    }
}

void SetCallbacks(CURL* curl, Transfer& transfer) {
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
}

}  // namespace

HttpResponse Perform(const HttpRequest& request) {
    return Perform(request, UploadProgress());
}

HttpResponse Perform(const HttpRequest& request, const UploadProgress& progress) {
    if (!CurlReady()) return Failed(HttpFailure::Other, QStringLiteral("libcurl did not start"));
    const EasyHandle handle(curl_easy_init(), &curl_easy_cleanup);
    if (!handle) return Failed(HttpFailure::Other, QStringLiteral("no libcurl handle"));
    CURL* curl = handle.get();

    Transfer transfer;
    transfer.stopFlag = request.stopFlag;
    transfer.uploadProgress = &progress;
    SetConnectionOptions(curl, request, transfer);
    SetCallbacks(curl, transfer);
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    // An empty "Expect:" stops curl from waiting for "100 Continue" before larger bodies.
    QList<QByteArray> headerLines{"Expect:"};
    MimeForm mime(nullptr, &curl_mime_free);
    QByteArray contentType;
    switch (request.method) {
        case HttpMethod::Get:
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Post:
            contentType = SetContent(curl, request.content, mime);
            break;
        case HttpMethod::Delete:
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
            if (!std::holds_alternative<std::monostate>(request.content))
                contentType = SetContent(curl, request.content, mime);
            break;
    }
    if (!contentType.isEmpty()) headerLines.append(contentType);
    for (const QString& line : request.headerLines) headerLines.append(line.toUtf8());
    if (!request.userAgent.isEmpty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.toUtf8().constData());
    const HeaderList curlHeaderLines = CurlListOf(headerLines);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, curlHeaderLines.get());

    transfer.lastActivity = transfer.windowStart = Clock::now();
    const CURLcode code = curl_easy_perform(curl);
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return Failed(HttpFailure::TooLarge,
                      QStringLiteral("The answer is larger than %1 bytes").arg(transfer.sizeLimit));
    if (transfer.idleTooLong)
        return Failed(
            HttpFailure::TimedOut,
            QStringLiteral("Nothing received or sent for %1 ms").arg(request.readTimeoutMs));
    if (transfer.tooSlow)
        return Failed(HttpFailure::TimedOut,
                      QStringLiteral("Fewer than %1 bytes a second for %2 ms")
                          .arg(request.lowSpeedBytesPerSecond)
                          .arg(request.lowSpeedWindowMs));
    if (code != CURLE_OK)
        return Failed(FailureOf(code),
                      QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code)));

    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    response.headers = std::move(transfer.headers);
    response.body = std::move(transfer.body);
    return response;
}

}  // namespace HttpClient
