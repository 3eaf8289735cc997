#pragma once

#include <QString>
#include <QtGlobal>

// SubRip time codes ("hh:mm:ss,mmm") and the show clock's read-out.

// Milliseconds of a time code as playback reads a grid cell: hours from characters
// 0-1, minutes 3-4, seconds 6-7, milliseconds 9-11; a field that is not a number
// counts as 0. Hours of 99 read as zero, so the end row's "99:99:99,999" is 0.
// Fields beyond their clock range (minutes of 75, hours of 30) add up as they
// stand instead of making the time invalid.
qint64 timeCodeToMs(const QString &code);

// "hh:mm:ss,mmm"; negative values give "00:00:00,000", hours above 99 get more digits.
QString msToTimeCode(qint64 ms);

// The show clock's read-out "hh:mm:ss" (milliseconds dropped, no wrap at midnight).
QString clockReadOut(qint64 ms);

// The value the time code check compares: the decimal digits hh, mm, ss and mmm of
// the 12 characters starting at `from`, written one after the other
// (00:01:10,680 gives 110680). A position that is no decimal digit counts as 0.
int timeCodeValue(const QString &line, int from = 0);

// Whether a typed time code is exactly "hh:mm:ss,mmm": 12 characters, ASCII digits,
// minutes and seconds 00 to 59, hours 00 to 98. Hours of 99 are refused although the
// SubRip reader takes them: playback reads such a time as zero (the end row's mark).
bool isWellFormedTimeCode(QStringView text);
