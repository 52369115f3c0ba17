/*
 * Defines the global service table that the message handlers call into.
 */
#include "Message/MessageServices.h"

SMessageServices MessageServices;
