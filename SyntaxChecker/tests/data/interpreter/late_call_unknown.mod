MODULE LateUnknown
  VAR num x;
  VAR num n;

  PROC main()
    %"nowhere"% x;
    x := 5;
  ERROR
    n := ERRNO;
    TRYNEXT;
  ENDPROC
ENDMODULE
