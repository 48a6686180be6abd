#pragma once

class ServiceSim;

// Adds every route module of the local service (API areas, socket, sign-in page, ...).
void installModules(ServiceSim &sim);
