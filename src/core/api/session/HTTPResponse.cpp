#include "core/api/session/HTTPResponse.h"

#include "core/json/JsonReader.h"
#include "core/model/APIError.h"

std::exception_ptr HTTPResponse::failure() const
{
    if (!body.isEmpty()) {
        try {
            return std::make_exception_ptr(decodeBody<APIError>(body));
        } catch (const DecodingError &) {
            // not the service's error body: the client's error stands
        }
    }
    if (!error)
        return nullptr;
    return std::make_exception_ptr(*error);
}
