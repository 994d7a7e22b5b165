// Embeds the generated resource file and registers it as the ":/" tree before main() runs.
#include <QResource>

asm(".section .rodata\n"
    ".balign 16\n"
    ".global brimvale_resource_data\n"
    "brimvale_resource_data:\n"
    ".incbin \"" BRIMVALE_RCC_FILE "\"\n"
    ".byte 0\n"
    ".previous\n");

extern "C" const unsigned char brimvale_resource_data[];

namespace {
const bool registered = QResource::registerResource(brimvale_resource_data);
}
