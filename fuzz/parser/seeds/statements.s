x = 1;
if (a <= b and not c) { f(1, "s", 'c'); } else { return; }
