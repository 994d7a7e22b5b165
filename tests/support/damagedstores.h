#ifndef BRIMVALE_TESTS_DAMAGEDSTORES_H
#define BRIMVALE_TESTS_DAMAGEDSTORES_H

// Store lines that no game writes: hand-edited values the settings library cannot take.

#include <QByteArray>

// A value whose "@Variant" length no file can hold: the library throws from its parse.
inline QByteArray absurdLengthValue()
{
    return "x=@Variant(\\0\\0\\0\\x0b\\x7f\\xff\\xff\\xff)\n";
}

// A value of `levels` lists, each holding the next, as the settings library writes one in its
// own form; every `breakEvery` levels the line goes on after a backslash. Deep enough, it
// takes the library's recursive parse down.
inline QByteArray nestedListsValue(int levels, int breakEvery = 0)
{
    QByteArray value = "x=@Variant(";
    for (int i = 1; i <= levels; ++i) {
        value += "\\0\\0\\0\\t\\0\\0\\0\\x1";
        if (breakEvery && i % breakEvery == 0)
            value += "\\\n";
    }
    return value + "\\0\\0\\0\\t\\0\\0\\0\\0)\n";
}

#endif
