#ifndef GINTERFACE_H
#define GINTERFACE_H

#include <QtPlugin>

// The engine's module interface: an empty class that the host, the module and every widget
// answer a meta-object cast to. Nothing in the program performs that cast; it marks the
// objects that belong to the engine.
class GInterface
{
public:
    virtual ~GInterface() = default;
};

#define GInterface_iid "Hollowmere"
Q_DECLARE_INTERFACE(GInterface, GInterface_iid)

#endif
