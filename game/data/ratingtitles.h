#ifndef BRIMVALE_RATINGTITLES_H
#define BRIMVALE_RATINGTITLES_H

#include <QMap>
#include <QString>

extern QMap<int, QString> ratingTitles;   // 1 to 20

// Fills the rating titles, number 1 first.
void fillRatingTitles();

#endif
