/* Left empty on purpose: the pages name this file for the tablet app that shows them; in a
 * browser there is nothing to load. */
