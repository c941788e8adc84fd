#pragma once

#include "FakeExchange.h"

#include <QByteArray>
#include <QList>

// One part of a multipart/form-data body as a server reads it.
struct ReceivedPart {
    QByteArray name;
    QByteArray fileName;  // empty for a plain field
    QByteArray contentType;
    QByteArray data;
};

// The parts of the request's multipart/form-data body, in order; empty when the request has no
// such body or it does not follow its boundary.
QList<ReceivedPart> ReceivedMultipart(const FakeRequest& request);
