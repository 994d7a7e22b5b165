/*
 * Fills the map from ranks 1 to 20 to their titles: titles[0] becomes entry 1 and titles[19] entry
 * 20. Clearing first drops entries left from before.
 */
#include "game/data/ratingtitles.h"

QMap<int, QString> ratingTitles;

void fillRatingTitles()
{
    static const char *const titles[] = {
        "Blind Snake", "Rat Snake", "Worm Snake", "Garter Snake", "Grass Snake",
        "Sea Snake", "Hognose Snake", "Bull Snake", "Copperhead", "Puff Adder",
        "Bushmaster", "Water Moccasin", "King Snake", "Rattlesnake", "Pit Viper",
        "Cobra", "Boa Constrictor", "Python", "Anaconda", "Grand Master Brimvale"};
    ratingTitles.clear();
    for (int i = 0; i < 20; ++i)
        ratingTitles.insert(i + 1, QLatin1String(titles[i]));
}
