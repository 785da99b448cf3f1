for each v c in self { t = t # c; }
for i = 0 to 10 step 2 { s = s & i; }
}
trailing