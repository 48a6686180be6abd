#pragma once

#include "tools/servicesim/core/SimTypes.h"

// The parts of a multipart/form-data body; empty when the content type is not multipart.
QList<SimPart> parseMultipart(const QByteArray &contentType, const QByteArray &body);
