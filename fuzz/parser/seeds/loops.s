while (i lt 10) { i = i + 1; a.b[i].c:d = i * 2 % 3; break; }
switch (x) { case 1 { } default { } }
