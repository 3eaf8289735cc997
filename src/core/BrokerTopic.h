#pragma once

#include <QString>

// The MQTT topic the titles of a show go to: "<prefix>/<show>/shown", <show> the title
// file's name without its extension. The characters MQTT gives a meaning in topics ("+",
// "#", "/") and control characters become "_", so that a file name can neither widen a
// subscription nor add a level; a show without a file is "untitled".
QString brokerTopic(const QString &prefix, const QString &titleFile);

// "HOST:PORT" of --mqtt ("[::1]:1883" for IPv6); false when it is none. The port must be
// 1..65535 and the host not empty.
bool parseBrokerAddress(const QString &text, QString *host, int *port);
