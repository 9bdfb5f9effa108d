/* Module loader of the donate panel. This file is replaced by the
 * published loader (version 2.1.13) when the panel's scripts are added. */
