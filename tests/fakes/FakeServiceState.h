#pragma once

#include "FakeExchange.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

// The script and the request log of a fake web service, shared by the test's thread, which
// writes the script and reads the log, and the service's thread, which does the opposite.
class FakeServiceState {
public:
    // Makes the answer of each request to a path from the request itself (on the service's
    // thread); a scripted response of the same path wins.
    using Responder = std::function<FakeResponse(const FakeRequest&)>;

    void SetResponder(const QString& path, Responder responder) {
        const std::lock_guard lock(m_mutex);
        m_responders[path] = std::move(responder);
    }

    void SetResponse(const QString& path, const FakeResponse& response) {
        const std::lock_guard lock(m_mutex);
        m_responses[path] = response;
    }

    // Unscripted paths answer 404 with an empty body.
    FakeResponse ResponseFor(const QString& path, const FakeRequest& request) const {
        Responder responder;
        {
            const std::lock_guard lock(m_mutex);
            const auto found = m_responses.find(path);
            if (found != m_responses.end()) return found->second;
            const auto made = m_responders.find(path);
            if (made == m_responders.end()) return FakeResponse{.status = 404};
            responder = made->second;
        }
        return responder(request);
    }

    // Looks at every request before the script does; an answer it gives replaces the scripted one.
    using RequestCheck = std::function<std::optional<FakeResponse>(const FakeRequest&)>;
    void SetCheck(RequestCheck check) {
        const std::lock_guard lock(m_mutex);
        m_check = std::move(check);
    }
    std::optional<FakeResponse> Checked(const FakeRequest& request) const {
        RequestCheck check;
        {
            const std::lock_guard lock(m_mutex);
            check = m_check;
        }
        return check ? check(request) : std::nullopt;
    }

    void Record(const FakeRequest& request) {
        const std::lock_guard lock(m_mutex);
        m_log.append(request);
    }

    QList<FakeRequest> Log() const {
        const std::lock_guard lock(m_mutex);
        return m_log;
    }

    // An exchange runs from the arrival of its whole request to the last byte of its answer, or
    // until the client goes away. Tests read how many ran at once at the most.
    void ExchangeBegan() {
        const std::lock_guard lock(m_mutex);
        m_mostExchangesAtOnce = std::max(m_mostExchangesAtOnce, ++m_exchangesRunning);
    }
    void ExchangeEnded() {
        const std::lock_guard lock(m_mutex);
        --m_exchangesRunning;
    }
    int MostExchangesAtOnce() const {
        const std::lock_guard lock(m_mutex);
        return m_mostExchangesAtOnce;
    }

private:
    mutable std::mutex m_mutex;
    std::map<QString, FakeResponse> m_responses;
    std::map<QString, Responder> m_responders;
    RequestCheck m_check;
    QList<FakeRequest> m_log;
    int m_exchangesRunning = 0;
    int m_mostExchangesAtOnce = 0;
};
