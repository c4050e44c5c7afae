#pragma once

// Makes the system's ANSI code page the one the debtor list and settings files are held in: on Windows the
// code page GetACP() names (1252 on a Western European Windows) where it has one byte per character; Linux
// has none, and Windows-1252 stands for it. Called once, at the start of a program.
void useSystemAnsiCodePage();
