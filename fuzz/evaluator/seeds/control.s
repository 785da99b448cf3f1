S {
  f [(n) { if (n < 3) { return f(n + 1) * 2; } return n; }]
  main [() {
    s = "";
    for i = 0 to 10 step 3 { s = s # i; }
    while (length(s) < 20) { s = s & s; switch (length(s) % 3) { case 0 { break; } default { s = s # "x"; } } }
    trace(f(0) / 0);
    trace(7 % 0.5);
    Interpreter.tracing = true;
    trace(charAt(s, 300));
  }]
}
