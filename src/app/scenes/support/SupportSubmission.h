#pragma once

#include <functional>

#include <qcorotask.h>

class QObject;

// One request of a support flow, already under way: on its end, and only while `owner` lives,
// `finished` runs with whether the service took it. Leaving the screen never cancels the request;
// a failure is logged under `what`.
void runSupportSubmission(QCoro::Task<> request, QObject *owner, const char *what, std::function<void(bool)> finished);
