/*
 * Builds the description for each servers endpoint by visiting the variant. Connect sends its flag
 * and both codes as a JSON body, even when a code is empty. Cities is a GET without parameters.
 */
#include "core/api/clients/servers/ServersTargetType.h"

#include "core/api/clients/Endpoints.h"

TargetType ServersTargetType::target() const
{
    return std::visit(
        Overloaded{
            [](const Connect &c) {
                // Both codes are always present as keys; an unused one goes out as an empty
                // string.
                return withJsonBody(QStringLiteral("/v1/connect"), {{QStringLiteral("is_fastest"), c.isFastest},
                                                                    {QStringLiteral("city_code"), c.cityCode},
                                                                    {QStringLiteral("country_code"), c.countryCode}});
            },
            [](const Cities &) {
                // Has no parameters, so APIRequest::from returns it without adding a body or
                // query.
                TargetType cities = bodiless(QStringLiteral("/v1/cities"), HttpMethod::get);
                cities.encoding = ParameterEncoding::jsonBody; // nothing to encode: still no body
                return cities;
            },
        },
        endpoint);
}
