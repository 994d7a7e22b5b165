#ifndef GSHAREDEMPTY_H
#define GSHAREDEMPTY_H

// The one empty record that every default-constructed handle of a type
// shares. It is made on first use, so handles built during static
// initialisation find it, and it is never freed, so handles released during
// exit still do. T is a QSharedData record.
template <typename T>
T *sharedEmptyRecord()
{
    static T *record = [] {
        T *r = new T;
        r->ref.ref();   // held for good
        return r;
    }();
    return record;
}

#endif
