MODULE ArchiveRoutines
  VAR num x;
  VAR num n;
  VAR num v;
  VAR num e;
  VAR num f;
  VAR num g;
  VAR num a{2,3};
  VAR intnum never;
  PERS num p{4} := [1,2,3,4];

  PROC main()
    x := Dim(a, 2);
    n := Dim(p, 1);
    IF IsVar(x) v := v + 1;
    IF IsPers(p) v := v + 2;
    IF NOT IsPers(x) v := v + 4;
    IF NOT IsVar(p) v := v + 8;
    check;
    check \opt:=1;
    e := Dim(x, 1);
    f := Dim(a, 3);
    ISleep never;
  ERROR
    IF e = 0 THEN
      e := ERRNO;
    ELSEIF f = 0 THEN
      f := ERRNO;
    ELSE
      g := ERRNO;
    ENDIF
    TRYNEXT;
  ENDPROC

  PROC check(\num opt)
    IF Present(opt) v := v + 16;
  ENDPROC
ENDMODULE
